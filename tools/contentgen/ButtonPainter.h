#pragma once
// The one button look of the game: a bevelled body with a drop shadow, its picture or word on
// top. The pressed image has no shadow, a darker body and its content sunk two pixels; the
// disabled image is the normal one drained of colour.
#include <functional>

#include "Canvas.h"

namespace cgen {

enum class ButtonState { Normal, Pressed, Disabled };
enum class ButtonShape { Pill, Round, Square };

class ButtonPainter {
public:
    using Content = std::function<void(Canvas&, double cx, double cy)>;
    static Surface paint(int width, int height, ButtonShape shape, const Color& base, ButtonState state,
                         const Content& content);
    // A word in the button lettering, centred on (cx, cy).
    static void word(Canvas& c, const char* text, double size, double cx, double cy);
};

}  // namespace cgen
