/*
 * Turns a wanted walk and aim direction into touch events for two fingers. Each drive call snaps
 * both directions to a heading index, remembers it for the next call, and hands its unit vector to
 * that stick's finger; a zero or missing direction goes on as a zero vector.
 */
#include "runner/autoplay/StickDriver.h"

#include <cmath>

#include "engine/app/ScreenMapping.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;

}  // namespace

StickDriver::StickDriver()
    : move_(eng::StickFinger::Stick::Move, kMoveFingerId), fire_(eng::StickFinger::Stick::Fire, kFireFingerId) {}

int StickDriver::heading(eng::Vec2 direction, int headings, int current) {
    const float step = kTwoPi / static_cast<float>(headings);
    float angle = std::atan2(direction.y, direction.x);
    // Past the midpoint the old heading still holds: 32 headings are 11.25 degrees apart, so it is
    // kept up to about 8.4 degrees off. The remainder wraps the difference, so headings 31 and 0
    // count as neighbours.
    if (current >= 0) {
        float off = std::remainder(angle - static_cast<float>(current) * step, kTwoPi);
        if (std::fabs(off) < 0.75f * step) return current;
    }
    // atan2 gives negative angles for half the circle and % keeps the sign: straight down y with
    // 32 headings gives -8, returned as 24.
    int index = static_cast<int>(std::lround(angle / step)) % headings;
    return index < 0 ? index + headings : index;
}

eng::Vec2 StickDriver::headingVector(int index, int headings) {
    float angle = static_cast<float>(index) * kTwoPi / static_cast<float>(headings);
    return {std::cos(angle), std::sin(angle)};
}

void StickDriver::drive(eng::Vec2 move, std::optional<eng::Vec2> aim, const eng::ScreenMapping& screen,
                        std::vector<eng::InputEvent>& out) {
    if (move.length() > 0) {
        moveHeading_ = heading(move, kMoveHeadings, moveHeading_);
        move_.aim(headingVector(moveHeading_, kMoveHeadings), screen, out);
    } else {
        moveHeading_ = -1;
        move_.aim({}, screen, out);
    }
    if (aim && aim->length() > 0) {
        aimHeading_ = heading(*aim, kAimHeadings, aimHeading_);
        fire_.aim(headingVector(aimHeading_, kAimHeadings), screen, out);
    } else {
        aimHeading_ = -1;
        fire_.aim({}, screen, out);
    }
}

void StickDriver::release(const eng::ScreenMapping& screen, std::vector<eng::InputEvent>& out) {
    drive({}, std::nullopt, screen, out);
}
