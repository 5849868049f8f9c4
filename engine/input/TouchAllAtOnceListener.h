#pragma once
// All touches of an event at once, after the one-at-a-time listeners: it gets the touches nobody
// swallowed. Nothing is claimed, so it hears moves and ends of every such touch.
#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace eng {

class Touch;

class TouchAllAtOnceListener : public EventListener {
public:
    [[nodiscard]] static TouchAllAtOnceListener* create();

    using Handler = std::function<void(const std::vector<Touch*>&)>;
    Handler onBegan;
    Handler onMoved;
    Handler onEnded;
    Handler onCancelled;

private:
    TouchAllAtOnceListener() = default;
};

}  // namespace eng
