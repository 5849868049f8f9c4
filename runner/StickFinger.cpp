/*
 * Turns a deflection into touch events by comparing it with where the finger was left, so a steady
 * stick emits nothing.
 */
#include "runner/StickFinger.h"

void StickFinger::aim(eng::Vec2 deflection, const ScreenMapping& screen, std::vector<eng::InputEvent>& out) {
    using Type = eng::InputEvent::Type;
    float length = deflection.length();
    // Too long a vector keeps its direction: (3, 4) becomes (0.6, 0.8).
    if (length > 1) deflection = deflection / length;
    bool wanted = screen.sticksShown && length > 0;
    if (!wanted) {
        // Lifts at the last place sent, whatever the mapping is now.
        if (down_) emit(Type::TouchUp, at_, out);
        down_ = false;
        return;
    }
    eng::Vec2 centre = stick_ == Stick::Move ? screen.moveStick : screen.fireStick;
    eng::Vec2 target = screen.sceneToView(centre + deflection * kReach);
    if (!down_) {
        // Down on the centre first: that is where a stick takes a finger.
        down_ = true;
        at_ = screen.sceneToView(centre);
        emit(Type::TouchDown, at_, out);
    }
    // Compared in pixels, so a resize moves the finger even under an unchanged deflection.
    if (target == at_) return;
    at_ = target;
    emit(Type::TouchMove, at_, out);
}

void StickFinger::emit(eng::InputEvent::Type type, eng::Vec2 at, std::vector<eng::InputEvent>& out) const {
    eng::InputEvent e;
    e.type = type;
    e.touchId = touchId_;
    e.viewLocation = at;
    out.push_back(e);
}
