/*
 * Turns a deflection into touches by comparing it with down_ and at_, so repeating an unchanged
 * one adds nothing.
 */
#include "engine/app/StickFinger.h"

namespace eng {

void StickFinger::aim(Vec2 deflection, const ScreenMapping& screen, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    float length = deflection.length();
    // Only shortens: (1, 1) becomes about (0.71, 0.71), while (0.5, 0) stays as it is.
    if (length > 1) deflection = deflection / length;
    bool wanted = screen.sticksShown && length > 0;
    if (!wanted) {
        if (down_) emit(Type::TouchUp, at_, out);
        down_ = false;
        return;
    }
    Vec2 centre = stick_ == Stick::Move ? screen.moveStick : screen.fireStick;
    Vec2 target = screen.sceneToView(centre + deflection * kReach);
    if (!down_) {
        // Down on the centre first: that is where a stick takes a finger.
        down_ = true;
        at_ = screen.sceneToView(centre);
        emit(Type::TouchDown, at_, out);
    }
    // Compares screen positions, so a stick or scale that changed still gives a move under a
    // steady deflection.
    if (target == at_) return;
    at_ = target;
    emit(Type::TouchMove, at_, out);
}

void StickFinger::emit(InputEvent::Type type, Vec2 at, std::vector<InputEvent>& out) const {
    InputEvent e;
    e.type = type;
    e.touchId = touchId_;
    e.viewLocation = at;
    out.push_back(e);
}

}  // namespace eng
