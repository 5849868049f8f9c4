/*
 * Tries a map point against the resting views of every screen width. over() shifts the point into
 * the screen of a view and under() compares it with the HUD's shapes; the first hit is put into
 * words and ends the search.
 */
#include "HudCover.h"

#include <algorithm>
#include <cmath>

namespace sklevels {

HudCover::HudCover(double mapWidth, double mapHeight, double startX, double startY)
    : mapWidth_(mapWidth), mapHeight_(mapHeight), startX_(startX), startY_(startY) {}

const char* HudCover::under(int viewWidth, double sx, double sy) {
    // With the margin a stick hides a circle of radius 82 + 6 = 88.
    const double reach = kStickReach + kMargin;
    if (std::hypot(sx - kStickInset, sy - kStickInset) <= reach) return "the move stick";
    if (std::hypot(sx - (viewWidth - kStickInset), sy - kStickInset) <= reach) return "the fire stick";
    const double half = kPauseSide / 2 + kMargin;
    // The button is tested before the bar because the two overlap: its square starts at 480 - 29 -
    // 30 = 421, the bar at 440.
    if (std::fabs(sx - viewWidth / 2.0) <= half && sy >= kViewHeight - kPauseBelowTop - half) return "the pause button";
    if (sy >= kViewHeight - kTopBar - kMargin) return "the top bar";
    return nullptr;
}

std::optional<std::string> HudCover::over(double x, double y) const {
    struct View {
        double left, bottom;
        const char* where;
    };
    for (int width : kViewWidths) {
        const double right = mapWidth_ - width, top = mapHeight_ - kViewHeight;
        // On a map smaller than the screen, right or top is negative; std::clamp needs ordered
        // bounds, so the upper one is held at 0.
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
