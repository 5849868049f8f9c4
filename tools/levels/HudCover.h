#pragma once
// Where the play screen's HUD covers the map while the view rests: in each corner of the map
// and centred on the marine's start (held inside the map), on every screen the game is laid out
// for: every visible width from 4:3 to 20:9, unit by unit. The HUD here is what a player's thumbs
// and eyes cannot see past: the two sticks with the reach of their knobs, the pause button, the
// top bar, the gun arrows with the gun frame between them, and the compass button.
#include <optional>
#include <string>

namespace sklevels {

class HudCover {
public:
    // The visible widths the game is laid out for, all 480 high: 640 (4:3) to 1067 (20:9).
    static constexpr int kNarrowest = 640;
    static constexpr int kWidest = 1067;
    static constexpr int kViewHeight = 480;
    // The sticks' centres stand this far in from the lower corners; their knobs reach this far out.
    static constexpr double kStickInset = 115;
    static constexpr double kStickReach = 82;
    // The top bar's height, and the pause button: a square this wide whose centre is this far
    // below the top of the screen, in the middle.
    static constexpr double kTopBar = 34;
    static constexpr double kPauseSide = 48;
    static constexpr double kPauseBelowTop = 29;
    // The gun arrows: squares of this side centred this far above the bottom, this far in from
    // the right edge (the right arrow, the left one); the gun frame between them.
    static constexpr double kArrowSide = 44;
    static constexpr double kArrowAbove = 30;
    static constexpr double kRightArrowIn = 40, kLeftArrowIn = 190;
    static constexpr double kGunFrameIn = 115, kGunFrameAbove = 20, kGunFrameWidth = 77, kGunFrameHeight = 30;
    // The compass button: a square of this side centred this far in from the right edge and this
    // far above the bottom.
    static constexpr double kCompassSide = 56;
    static constexpr double kCompassIn = 35, kCompassAbove = 190;
    // An actor counts as covered when its position comes this close to the HUD.
    static constexpr double kMargin = 6;

    // For a map of this size in map pixels, the marine starting at (startX, startY).
    HudCover(double mapWidth, double mapHeight, double startX, double startY);

    // What covers a point of the map (map pixels, origin bottom left) and in which resting view,
    // in words ("the move stick with the view in the bottom-left corner of a 640-wide screen");
    // nothing when no resting view hides it.
    std::optional<std::string> over(double x, double y) const;

    // What of the HUD a point of a screen this wide (design units, origin bottom left) lies under.
    static const char* under(int viewWidth, double sx, double sy);

private:
    double mapWidth_, mapHeight_, startX_, startY_;
};

}  // namespace sklevels
