/*
 * Plays two fingers on the sticks by random draws. In a frame each thumb may go down, turn and
 * lift, in that order, and two flags carry what is down from one frame to the next. The events go
 * through StickPlayer's queue, so the flags tell what has been queued, not what the game has
 * handled yet.
 */
#include "StickThumbs.h"

#include <cmath>

#include "engine/input/InputEvent.h"
#include "support/StickPlayer.h"

namespace {

using Type = eng::InputEvent::Type;

// The sticks' own fingers, and how far from a stick's centre a thumb pushes.
constexpr int kMoveFinger = 1;
constexpr int kFireFinger = 2;
constexpr float kThumbReach = 60;
constexpr double kCancelOdds = 0.3;

// The draw lies from 0 up to but not including 1, so odds of 0 never come true.
bool chance(std::mt19937& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

}  // namespace

void StickThumbs::play(std::mt19937& rng) {
    // The flag is tested before the draw, so a thumb already down uses up no number. Swapping the
    // two would shift every later draw and change the game a seed plays.
    if (!moveDown_ && chance(rng, odds_.putDown)) {
        StickPlayer::queue(Type::TouchDown, kMoveFinger, StickPlayer::moveStickCentre());
        moveDown_ = true;
    }
    if (!fireDown_ && chance(rng, odds_.putDown)) {
        StickPlayer::queue(Type::TouchDown, kFireFinger, StickPlayer::fireStickCentre());
        fireDown_ = true;
    }
    std::uniform_real_distribution<float> turn(0, 6.2831853f);
    if (moveDown_ && chance(rng, odds_.turnMove)) {
        // The bearing is in radians: 0 puts the thumb 60 to the right of the centre, a quarter
        // turn puts it 60 along y.
        const float a = turn(rng);
        StickPlayer::queue(Type::TouchMove, kMoveFinger,
                           StickPlayer::moveStickCentre() + eng::Vec2(std::cos(a), std::sin(a)) * kThumbReach);
    }
    if (fireDown_ && chance(rng, odds_.turnFire)) {
        const float a = turn(rng);
        StickPlayer::queue(Type::TouchMove, kFireFinger,
                           StickPlayer::fireStickCentre() + eng::Vec2(std::cos(a), std::sin(a)) * kThumbReach);
    }
    if (moveDown_ && chance(rng, odds_.lift)) {
        // Whether the lift is a cancel takes a second draw, made only once the lift is decided.
        StickPlayer::queue(chance(rng, kCancelOdds) ? Type::TouchCancel : Type::TouchUp, kMoveFinger,
                           StickPlayer::moveStickCentre());
        moveDown_ = false;
    }
    if (fireDown_ && chance(rng, odds_.lift)) {
        StickPlayer::queue(chance(rng, kCancelOdds) ? Type::TouchCancel : Type::TouchUp, kFireFinger,
                           StickPlayer::fireStickCentre());
        fireDown_ = false;
    }
}

void StickThumbs::letGo(bool queueLifts) {
    // One thumb down is enough to queue both lifts. With none down nothing is queued, so a caller
    // may ask again every frame.
    if (queueLifts && anyDown()) {
        StickPlayer::queue(Type::TouchUp, kMoveFinger, StickPlayer::moveStickCentre());
        StickPlayer::queue(Type::TouchUp, kFireFinger, StickPlayer::fireStickCentre());
    }
    // Cleared even when no lifts are queued, so the next play() can put both thumbs down afresh.
    moveDown_ = fireDown_ = false;
}
