/*
 * Turns a frame counter into touch events for two fingers and queues them with the director. The
 * first beforeFrame() puts the fingers down, later ones only move them, and letGo() lifts them and
 * rewinds the script. Positions are worked out in scene coordinates and converted just before
 * queueing.
 */
#include "StickPlayer.h"

#include <cmath>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"

namespace {

// Far enough from the centre for full deflection.
constexpr float kThumbReach = 60;
constexpr int kFramesPerDirection = 60;
constexpr float kAimTurnPerFrame = 0.05f;

}  // namespace

eng::Vec2 StickPlayer::moveStickCentre() { return {40 + 75, 40 + 75}; }

eng::Vec2 StickPlayer::fireStickCentre() {
    const float w = eng::Director::instance().visibleSize().width;
    // The cast drops the fraction before the 75 is added: a width of 853.5 gives 663 + 75 = 738.
    return {static_cast<float>(static_cast<int>(w - 190)) + 75, 40 + 75};
}

eng::Vec2 StickPlayer::toView(eng::Vec2 scenePoint) {
    eng::GLView* view = eng::Director::instance().view();
    return view ? view->sceneToView(scenePoint) : scenePoint;
}

void StickPlayer::queue(eng::InputEvent::Type type, int id, eng::Vec2 scenePoint) {
    eng::InputEvent e;
    e.type = type;
    e.touchId = id;
    e.viewLocation = toView(scenePoint);
    eng::Director::instance().queueInput(e);
}

void StickPlayer::beforeFrame() {
    using Type = eng::InputEvent::Type;
    if (!down_) {
        if (walk_) queue(Type::TouchDown, kMoveFinger, moveStickCentre());
        if (fire_) queue(Type::TouchDown, kFireFinger, fireStickCentre());
        down_ = true;
    }
    if (walk_ && frame_ % kFramesPerDirection == 0) {
        // Eight directions in a fixed order: the marine wanders round its start.
        const float angle = static_cast<float>((frame_ / kFramesPerDirection * 3) % 8) * 0.7853982f;
        queue(Type::TouchMove, kMoveFinger,
              moveStickCentre() + eng::Vec2(std::cos(angle), std::sin(angle)) * kThumbReach);
    }
    if (fire_) {
        // In radians, so a full turn takes about 126 frames.
        const float aim = static_cast<float>(frame_) * kAimTurnPerFrame;
        queue(Type::TouchMove, kFireFinger, fireStickCentre() + eng::Vec2(std::cos(aim), std::sin(aim)) * kThumbReach);
    }
    ++frame_;
}

void StickPlayer::letGo() {
    using Type = eng::InputEvent::Type;
    if (!down_) return;
    if (walk_) queue(Type::TouchUp, kMoveFinger, moveStickCentre());
    if (fire_) queue(Type::TouchUp, kFireFinger, fireStickCentre());
    down_ = false;
    // The next beforeFrame() presses again and repeats the same pattern from its start.
    frame_ = 0;
}
