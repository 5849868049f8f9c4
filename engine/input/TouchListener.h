#pragma once
// One touch at a time. onBegan decides whether the listener claims the touch; only a claimed touch
// is reported to it again (moved, ended or cancelled). A swallowing listener's claimed touch goes to
// no other listener. A claimed touch whose node has been hidden meanwhile ends as cancelled.
#include <functional>

#include "engine/input/EventListener.h"

namespace eng {

class Touch;

class TouchListener : public EventListener {
public:
    [[nodiscard]] static TouchListener* create();

    std::function<bool(Touch*)> onBegan;
    std::function<void(Touch*)> onMoved;
    std::function<void(Touch*)> onEnded;
    std::function<void(Touch*)> onCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool swallowsTouches() const { return swallow_; }

private:
    TouchListener() = default;
    bool swallow_ = false;
};

}  // namespace eng
