/*
 * Tells whether a point of the map lies under the HUD in a view at rest, and names what covers it.
 * For each screen width, over() lays the view in the map's four corners and around the start,
 * turns the map point into a screen point and hands it to under(), which tests the controls in
 * turn. The first hit ends the search, so the width named is the narrowest one with a hit.
 */
#include "HudCover.h"

#include <algorithm>
#include <cmath>

namespace sklevels {

namespace {

// Whether (sx, sy) comes within the margin of a w x h rectangle centred on (cx, cy).
bool nearBox(double sx, double sy, double cx, double cy, double w, double h) {
    return std::fabs(sx - cx) <= w / 2 + HudCover::kMargin && std::fabs(sy - cy) <= h / 2 + HudCover::kMargin;
}

}  // namespace

HudCover::HudCover(double mapWidth, double mapHeight, double startX, double startY)
    : mapWidth_(mapWidth), mapHeight_(mapHeight), startX_(startX), startY_(startY) {}

const char* HudCover::under(int viewWidth, double sx, double sy) {
    const double reach = kStickReach + kMargin;
    const double w = viewWidth;
    if (std::hypot(sx - kStickInset, sy - kStickInset) <= reach) return "the move stick";
    if (std::hypot(sx - (w - kStickInset), sy - kStickInset) <= reach) return "the fire stick";
    // Tested before the top bar because the two overlap: with the margin the button spans 421 to
    // 481 in height and the bar begins at 440, so the other order would name the bar for much of
    // the button.
    if (nearBox(sx, sy, w / 2, kViewHeight - kPauseBelowTop, kPauseSide, kPauseSide)) return "the pause button";
    if (sy >= kViewHeight - kTopBar - kMargin) return "the top bar";
    if (nearBox(sx, sy, w - kRightArrowIn, kArrowAbove, kArrowSide, kArrowSide) ||
        nearBox(sx, sy, w - kLeftArrowIn, kArrowAbove, kArrowSide, kArrowSide) ||
        nearBox(sx, sy, w - kGunFrameIn, kGunFrameAbove, kGunFrameWidth, kGunFrameHeight))
        return "the gun arrows";
    if (nearBox(sx, sy, w - kCompassIn, kCompassAbove, kCompassSide, kCompassSide)) return "the compass button";
    return nullptr;
}

std::optional<std::string> HudCover::over(double x, double y) const {
    struct View {
        double left, bottom;
        const char* where;
    };
    for (int width = kNarrowest; width <= kWidest; ++width) {
        // Both go negative on a map smaller than the view. std::clamp needs its upper bound no
        // lower than its lower one, hence the std::max below. On a 1280-wide map a 640-wide view
        // around a start at x = 200 would begin at -120 and is held at 0.
        const double right = mapWidth_ - width, top = mapHeight_ - kViewHeight;
        const View views[] = {
            {0, 0, "in the bottom-left corner"},
            {right, 0, "in the bottom-right corner"},
            {0, top, "in the top-left corner"},
            {right, top, "in the top-right corner"},
            {std::clamp(startX_ - width / 2.0, 0.0, std::max(right, 0.0)),
             std::clamp(startY_ - kViewHeight / 2.0, 0.0, std::max(top, 0.0)), "on the marine's start"},
        };
        for (const View& v : views) {
            const double sx = x - v.left, sy = y - v.bottom;
            if (sx < 0 || sx > width || sy < 0 || sy > kViewHeight) continue;
            if (const char* what = under(width, sx, sy))
                return std::string(what) + " with the view " + v.where + " of a " + std::to_string(width) +
                       "-wide screen";
        }
    }
    return std::nullopt;
}

}  // namespace sklevels
