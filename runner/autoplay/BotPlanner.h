#pragma once
// The bot's head: from what it sees of the level, where to walk and where to shoot, frame by frame.
//
// Its way of playing (the figures are GameRules'): aliens only wake when the marine comes within 230
// of them and only shoot or lunge within 160, while the marine's bullets carry about 330. So it
// fights from a stand-off spot, 240 to 300 from its target with a clear line of fire, walking there
// by the cheapest path over the grid (round walls, through boxes it shoots away, wide of other
// aliens). Alien holes wake within 250, so it shoots them from just beyond that. Near aliens come
// first, then gifts lying close by (and health anywhere when hurt), then the mission: every alien,
// every hole, or every item and then the pay point. Where a hole can only be shot from within its
// reach, the marine goes in between the holes' spawn beats and steps back out before each. It plans
// again a few times a second (its path search going only as far as the choices need), and when
// the marine stops making headway it steps aside and plans again.
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/GameRules.h"
#include "runner/autoplay/CellCosts.h"
#include "runner/autoplay/LevelSnapshot.h"
#include "runner/autoplay/NavGrid.h"
#include "runner/autoplay/PathField.h"

struct BotOrders {
    // The way to walk, zero to stand still.
    eng::Vec2 move;
    // The way to shoot; none: the fire stick is let go.
    std::optional<eng::Vec2> aim;
};

class BotPlanner {
public:
    // Plain: the bot as above. Human: as a person plays, who cannot aim at what is off the screen
    // and does not count the holes' spawn beats (it goes in when it sees fit, and takes the wave).
    enum class Style { Plain, Human };
    // A target must be this far inside the screen for a person to shoot at it.
    static constexpr float kOnScreenMargin = 16;

    explicit BotPlanner(Style style = Style::Plain) : style_(style) {}

    // Reach of the play layer's rules and the marine's gun, in map pixels, measured from the
    // marine's centre to the edge of what it wakes or hits. A bullet flies kBulletFlight from
    // kBulletAhead ahead of the marine in kBulletFrames frames of 1/60 s, but it first moves on the
    // frame after it is fired and is gone on the frame it arrives: it meets nothing further than
    // kBulletAhead plus all but two frames of its flight (280). The bot aims a little short of that.
    static constexpr float kAlienWakes = GameRules::kAlienWakeRadius;
    static constexpr float kHoleWakes = GameRules::kHoleWakeRadius;
    static constexpr int kBulletFrames = static_cast<int>(GameRules::kBulletSeconds * 60 + 0.5);
    static constexpr float kShotFarthest =
        GameRules::kBulletAhead + GameRules::kBulletFlight * (kBulletFrames - 2) / kBulletFrames;
    static constexpr float kShotMargin = 8;
    static constexpr float kShotReach = kShotFarthest - kShotMargin;
    // The stand-off: just beyond what wakes an alien or a hole, within the gun's reach.
    static constexpr float kStandOffMargin = 6;
    // Aliens this close are fought before anything else.
    static constexpr float kEngage = 380;

    BotOrders plan(const LevelSnapshot& level);

    // The middle of the view with the marine at `from`: on the marine, but kept where the view (the
    // size of the level's screen) stays inside the map, as the play layer scrolls it.
    static eng::Vec2 viewCentreAt(const LevelSnapshot& level, eng::Vec2 from);

private:
    enum class Goal { None, Spot, Point };
    // A place to shoot from: a point within a cell of the grid.
    struct Spot {
        int cell;
        eng::Vec2 at;
    };

    void startLevel(const LevelSnapshot& level);
    void replan(const LevelSnapshot& level);
    // Cheapest reached place from which a target can be shot: no nearer to its box (what wakes it)
    // than `near`, and a shot at it meets its core (what a bullet hits) within `far`. Aliens near
    // the place count against it, but for `spare`.
    std::optional<Spot> firingSpot(const LevelSnapshot& level, const eng::Rect& box, const eng::Rect& core, float near,
                                   float far, const eng::Vec2* spare) const;
    // Path cost to the cells around a point (it may stand too near a wall for its own cell to
    // count): exact when it is at most `limit`, kUnreached otherwise.
    float costNear(eng::Vec2 p, float limit = PathField::kUnreached) const;
    bool chooseAlien(const LevelSnapshot& level, bool anywhere);
    bool chooseGift(const LevelSnapshot& level);
    bool chooseObjective(const LevelSnapshot& level);
    // The hole cheapest to shoot at, from beyond its reach if there is such a place.
    bool chooseHole(const LevelSnapshot& level);
    // The holes' spawn beat is close (a wave comes out if the marine is near a hole then).
    bool nearSpawnBeat() const;
    static bool inHolesReach(const LevelSnapshot& level, eng::Vec2 at, float margin);
    // The cheapest place beyond every hole's reach.
    std::optional<Spot> outOfHolesReach(const LevelSnapshot& level) const;
    // The discount of a target seen at `target` when it is the one chosen last time.
    float kept(eng::Vec2 target) const;
    void goToSpot(const Spot& spot);
    void goToPoint(eng::Vec2 point);
    eng::Vec2 steer(const LevelSnapshot& level);
    std::optional<eng::Vec2> chooseAim(const LevelSnapshot& level) const;
    // Watches for the marine walking (wanted) without getting anywhere; true while it steps aside
    // (along asideMove_).
    bool unsticking(const LevelSnapshot& level, eng::Vec2 wanted);

    // A person could aim at `target` from `from`: it is on the screen, the screen centred on the
    // marine (plain style: always).
    bool onScreen(const LevelSnapshot& level, eng::Vec2 from, eng::Vec2 target) const;

    // The target is on the screen as it stands (plain style: always).
    bool visible(const LevelSnapshot& level, eng::Vec2 target) const;

    Style style_;
    const eng::TileMap* map_ = nullptr;
    // Frames played since the level's map was made.
    int levelFrames_ = 0;
    // This plan keeps the marine out of the holes' reach.
    bool keepOffHoles_ = false;
    std::unique_ptr<NavGrid> grid_;
    // What entering a cell costs on this level's grid, kept from plan to plan.
    std::unique_ptr<CellCosts> costs_;
    PathField field_;
    int untilReplan_ = 0;

    // Where the target chosen last stood, and the stand-off spot chosen last.
    std::optional<eng::Vec2> target_;
    int keptSpot_ = -1;
    Goal goal_ = Goal::None;
    int goalCell_ = -1;
    eng::Vec2 goalPoint_;
    std::vector<int> path_;
    // Stand-off spots that turned out useless (no shot from there); not chosen again this level.
    std::set<int> banned_;
    int idleAtSpot_ = 0;
    int lastTargetHealth_ = 0;
    int missedFrames_ = 0;

    eng::Vec2 anchor_;
    int sinceAnchor_ = 0;
    // Where the marine has been walking about without getting anywhere, and for how many frames.
    eng::Vec2 loiterAnchor_;
    int loiterFrames_ = 0;
    int asideFrames_ = 0;
    int asideSide_ = 1;
    eng::Vec2 asideMove_;
};
