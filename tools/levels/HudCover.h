#pragma once
// Where the play screen's HUD covers the map while the view rests: in each corner of the map
// and centred on the marine's start (held inside the map), on every screen the game is laid out
// for. The HUD here is what a player's thumbs and eyes cannot see past: the two sticks with the
// reach of their knobs, the pause button and the top bar.
#include <optional>
#include <string>

namespace sklevels {

class HudCover {
public:
    // Visible widths of the screens the game is laid out for (4:3, 5:3, 16:9, 20:9), all 480 high.
    static constexpr int kViewWidths[] = {640, 800, 854, 1067};
    static constexpr int kViewHeight = 480;
    // The sticks' centres stand this far in from the lower corners; their knobs reach this far out.
    static constexpr double kStickInset = 115;
    static constexpr double kStickReach = 82;
    // The top bar's height, and the pause button: a square this wide whose centre is this far
    // below the top of the screen, in the middle.
    static constexpr double kTopBar = 34;
    static constexpr double kPauseSide = 48;
    static constexpr double kPauseBelowTop = 29;
    // An actor counts as covered when its position comes this close to the HUD.
    static constexpr double kMargin = 6;

    // For a map of this size in map pixels, the marine starting at (startX, startY).
    HudCover(double mapWidth, double mapHeight, double startX, double startY);

    // What covers a point of the map (map pixels, origin bottom left) and in which resting view,
    // in words ("the move stick with the view in the bottom-left corner of a 640-wide screen");
    // nothing when no resting view hides it.
    std::optional<std::string> over(double x, double y) const;

private:
    // What of the HUD a point of the screen (design units, origin bottom left) lies under.
    static const char* under(int viewWidth, double sx, double sy);

    double mapWidth_, mapHeight_, startX_, startY_;
};

}  // namespace sklevels
