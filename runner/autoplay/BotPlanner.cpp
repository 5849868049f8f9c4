#include "runner/autoplay/BotPlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/tilemap/TileMap.h"

namespace {

// Frames between two plans (a fifth of a second).
constexpr int kReplanFrames = 12;
// How far ahead along the path the marine looks for a straight line to walk.
constexpr size_t kLookAhead = 10;
// A stand-off place is reached when the marine is this close to it.
constexpr float kAtSpot = 3;
// An exact point (item, pay point, gift) is reached this close.
constexpr float kAtPoint = 3;
// Frames of shooting without a hit before the place is given up.
constexpr int kMissedFrames = 150;
// Frames at a stand-off spot without a shot before the spot is given up.
constexpr int kIdleAtSpot = 90;
// The marine counts as stuck when it moved less than this in kStuckFrames frames while walking.
constexpr float kStuckDistance = 16;
constexpr int kStuckFrames = 50;
constexpr int kAsideFrames = 24;
// Two goals can take turns, each chosen from where the way to the other leads (an alien that comes
// into sight a step down, a gift a step up): the marine walks to and fro on the spot. After this
// many frames of walking within kLoiterDistance of one place without a shot, the goal of the moment
// is followed for kCommitFrames without a fresh plan.
constexpr int kLoiterFrames = 180;
constexpr float kLoiterDistance = 32;
// A person keeps to a goal sooner: the human-like style's stand-off spots, held to the screen,
// lie further apart, and the to and fro between two of them spans more than kLoiterDistance.
constexpr float kHumanLoiterDistance = 96;
constexpr int kCommitFrames = 90;
// Alien holes spawn on a beat from the level's start; the marine keeps out of their reach from a
// little before each beat to a little after it. Frames are 1/60 s.
constexpr int kSpawnBeatFrames = static_cast<int>(GameRules::kHoleSpawnSeconds * 60);
constexpr int kBeforeBeatFrames = 150;
constexpr int kAfterBeatFrames = 20;
// Around a beat the marine keeps this much further off the holes than their reach.
constexpr float kBeatMargin = 40;
// Gifts worth a detour: this far by path, or any health gift within kHealthDetour when hurt.
constexpr float kGiftDetour = 260;
constexpr float kHealthDetour = 1600;
// Path cost of walking through a box (it is shot on the way) and of nearing an alien.
constexpr float kBoxCost = 60;
constexpr float kAlienCost = 24;

// A stand-off spot is worse for every other alien whose box is this near it.
constexpr float kCrowded = BotPlanner::kAlienWakes + 20;
constexpr float kCrowdedFar = kCrowded + 1;

// Targets and spots chosen before keep their place unless another is cheaper by this much, so the
// marine does not swing between two of nearly the same cost.
constexpr float kKeepTarget = 200;
constexpr float kKeepSpot = 64;
constexpr float kKeepEngage = 160;
// A target seen again within this distance of the last one is the same target.
constexpr float kSameTarget = 48;
// A path is never shorter than the straight line between the cells' centres; costNear looks up to
// two cells round a point, and the marine stands up to half a cell off its cell's centre. So the
// path cost near a point is at least its straight distance from the marine less this.
constexpr float kLineSlack = 5 * NavGrid::kCell;

float distanceToRect(eng::Vec2 p, const eng::Rect& r) {
    float dx = std::max({r.minX() - p.x, 0.0f, p.x - r.maxX()});
    float dy = std::max({r.minY() - p.y, 0.0f, p.y - r.maxY()});
    return std::sqrt(dx * dx + dy * dy);
}

eng::Vec2 centreOf(const eng::Rect& r) { return {r.midX(), r.midY()}; }

// How far a shot from `from` aimed at the box's centre flies before it meets the box.
float shotDistance(eng::Vec2 from, const eng::Rect& box) {
    eng::Vec2 to = centreOf(box);
    float length = from.distance(to);
    if (length <= 0 || box.containsPoint(from)) return 0;
    eng::Vec2 d = (to - from) / length;
    float enter = 0;
    if (std::fabs(d.x) > 1e-6f) enter = std::max(enter, ((d.x > 0 ? box.minX() : box.maxX()) - from.x) / d.x);
    if (std::fabs(d.y) > 1e-6f) enter = std::max(enter, ((d.y > 0 ? box.minY() : box.maxY()) - from.y) / d.y);
    return std::min(enter, length);
}

eng::Rect grown(const eng::Rect& r, float by) {
    return {r.minX() - by, r.minY() - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

std::vector<eng::Rect> wallsOf(const eng::TileMap& map) {
    std::vector<eng::Rect> walls;
    const eng::TmxObjectGroup* rects = map.objectGroup("rects");
    if (!rects) return walls;
    for (const eng::TmxObject& object : rects->objects) {
        walls.push_back({static_cast<float>(object.x), static_cast<float>(object.y), static_cast<float>(object.width),
                         static_cast<float>(object.height)});
    }
    return walls;
}

}  // namespace

BotOrders BotPlanner::plan(const LevelSnapshot& level) {
    if (!level.map) return {};
    if (level.map != map_) startLevel(level);
    ++levelFrames_;
    if (--untilReplan_ <= 0 || goal_ == Goal::None) replan(level);

    BotOrders orders;
    orders.aim = chooseAim(level);
    eng::Vec2 wanted = steer(level);
    orders.move = unsticking(level, wanted) ? asideMove_ : wanted;
    const float loiter = style_ == Style::Human ? kHumanLoiterDistance : kLoiterDistance;
    if (orders.aim || orders.move.length() == 0 || level.marine.distance(loiterAnchor_) > loiter) {
        loiterAnchor_ = level.marine;
        loiterFrames_ = 0;
    } else if (++loiterFrames_ >= kLoiterFrames) {
        loiterFrames_ = 0;
        untilReplan_ = kCommitFrames;
    }

    // Shooting from here hits nothing (the shots burst on a corner): the place is given up.
    if (orders.aim && level.targetHealth >= lastTargetHealth_) {
        ++missedFrames_;
    } else {
        missedFrames_ = 0;
    }
    lastTargetHealth_ = level.targetHealth;
    if (missedFrames_ > kMissedFrames) {
        banned_.insert(grid_->cellOf(level.marine));
        if (goal_ == Goal::Spot) banned_.insert(goalCell_);
        missedFrames_ = 0;
        untilReplan_ = 0;
    }
    // A stand-off spot from which nothing can be shot is given up.
    bool atSpot = goal_ == Goal::Spot && orders.move.length() == 0;
    idleAtSpot_ = atSpot && !orders.aim ? idleAtSpot_ + 1 : 0;
    if (idleAtSpot_ > kIdleAtSpot) {
        banned_.insert(goalCell_);
        idleAtSpot_ = 0;
        untilReplan_ = 0;
    }
    return orders;
}

void BotPlanner::startLevel(const LevelSnapshot& level) {
    map_ = level.map;
    levelFrames_ = 0;
    eng::Size tiles = level.map->mapSize(), tile = level.map->tileSize();
    grid_ = std::make_unique<NavGrid>(tiles.width * tile.width, tiles.height * tile.height, wallsOf(*level.map));
    costs_ = std::make_unique<CellCosts>(*grid_, CellCosts::Weights{kBoxCost, kAlienCost, kEngage});
    field_ = {};
    banned_.clear();
    target_.reset();
    keptSpot_ = -1;
    goal_ = Goal::None;
    path_.clear();
    untilReplan_ = 0;
    anchor_ = level.marine;
    sinceAnchor_ = 0;
    asideFrames_ = 0;
    loiterAnchor_ = level.marine;
    loiterFrames_ = 0;
}

void BotPlanner::replan(const LevelSnapshot& level) {
    untilReplan_ = kReplanFrames;
    std::vector<eng::Vec2> aliens;
    aliens.reserve(level.aliens.size());
    for (const LevelSnapshot::Alien& alien : level.aliens) aliens.push_back(alien.position);
    const bool costsChanged = costs_->update(level.boxes, aliens);
    // A search from the same cell over the same costs finds the same: the last one goes on from
    // where it got (the marine standing at its spot, nothing near it moving).
    const int start = grid_->cellOf(level.marine);
    if (costsChanged || start != field_.start()) field_.start(*grid_, start, *costs_);
    keptSpot_ = goal_ == Goal::Spot ? goalCell_ : -1;
    goal_ = Goal::None;
    path_.clear();
    // Around a spawn beat nothing is worth standing within a hole's reach.
    keepOffHoles_ = level.mission == MISSION_ANTI_HOLE && nearSpawnBeat();
    if (keepOffHoles_ && inHolesReach(level, level.marine, kBeatMargin)) {
        if (std::optional<Spot> away = outOfHolesReach(level)) {
            target_.reset();
            goToSpot(*away);
            return;
        }
    }
    if (chooseAlien(level, false) || chooseGift(level) || chooseObjective(level)) return;
    target_.reset();
    // No path leads to what is left (the grid keeps a wider berth of walls than the marine needs):
    // the marine heads straight for the nearest of it, stepping aside where it walks into
    // something, rather than stand still while the level is not done.
    std::optional<eng::Vec2> nearest;
    auto consider = [&](eng::Vec2 at) {
        if (!nearest || at.distance(level.marine) < nearest->distance(level.marine)) nearest = at;
    };
    for (const LevelSnapshot::Alien& alien : level.aliens) consider(alien.position);
    for (const LevelSnapshot::Item& item : level.items) consider(item.position);
    if (nearest) goToPoint(*nearest);
}

float BotPlanner::costNear(eng::Vec2 p, float limit) const {
    float best = PathField::kUnreached;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            eng::Vec2 q{p.x + static_cast<float>(dx) * NavGrid::kCell, p.y + static_cast<float>(dy) * NavGrid::kCell};
            if (q.x < 0 || q.y < 0) continue;
            best = std::min(best, field_.costWithin(grid_->cellOf(q), std::min(best, limit)));
        }
    return best;
}

std::optional<BotPlanner::Spot> BotPlanner::firingSpot(const LevelSnapshot& level, const eng::Rect& box,
                                                       const eng::Rect& core, float near, float far,
                                                       const eng::Vec2* spare) const {
    // Within a cell the marine may stand off its centre; these places are tried, the centre first.
    static constexpr float kOffsets[5][2] = {{0, 0}, {-5, -5}, {5, -5}, {-5, 5}, {5, 5}};
    const eng::Vec2 target = centreOf(box);
    std::optional<Spot> best;
    float bestCost = PathField::kUnreached;
    int bestCell = -1;
    const int reach = static_cast<int>(std::ceil((far + 48) / NavGrid::kCell));
    const int tc = grid_->cellOf(target) % grid_->cols(), tr = grid_->cellOf(target) / grid_->cols();
    const int r0 = std::max(0, tr - reach), r1 = std::min(grid_->rows() - 1, tr + reach);
    const int c0 = std::max(0, tc - reach), c1 = std::min(grid_->cols() - 1, tc + reach);
    // The cells round the target in order of path cost, so the search goes no further than the
    // cheapest spot needs: a spot costs at least its path less the kept spot's discount. Ties go
    // to the lowest cell number. It ends early once every walkable cell round the target is seen.
    int unseen = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) unseen += grid_->walkable(r * grid_->cols() + c);
    // Other awake-able aliens around a spot make it worse; the target itself does not count. An
    // alien this far off every spot round the target along one axis is out of reach of them all,
    // without a root taken (the pixel to spare keeps that sure whatever the rounding).
    const eng::Vec2 lowest = grid_->centreOf(r0 * grid_->cols() + c0),
                    highest = grid_->centreOf(r1 * grid_->cols() + c1);
    auto farOff = [](const eng::Rect& other, eng::Vec2 lo, eng::Vec2 hi) {
        return hi.x < other.minX() - kCrowdedFar || lo.x > other.maxX() + kCrowdedFar ||
               hi.y < other.minY() - kCrowdedFar || lo.y > other.maxY() + kCrowdedFar;
    };
    std::vector<const LevelSnapshot::Alien*> others;
    for (const LevelSnapshot::Alien& alien : level.aliens)
        if (!(spare && alien.position == *spare) && !farOff(alien.box, lowest, highest)) others.push_back(&alien);
    for (size_t i = 0; unseen > 0; ++i) {
        const int cell = field_.settled(i);
        if (cell < 0) break;
        const float pathCost = field_.cost(cell);
        if (pathCost - kKeepSpot > bestCost) break;
        const int r = cell / grid_->cols(), c = cell % grid_->cols();
        if (r < r0 || r > r1 || c < c0 || c > c1) continue;
        unseen -= grid_->walkable(cell);
        if (banned_.count(cell)) continue;
        float cost = pathCost - (cell == keptSpot_ ? kKeepSpot : 0);
        auto worse = [&] { return cost > bestCost || (cost == bestCost && cell > bestCell); };
        if (worse()) continue;
        eng::Vec2 centre = grid_->centreOf(cell);
        for (const LevelSnapshot::Alien* alien : others) {
            if (farOff(alien->box, centre, centre)) continue;
            if (alien->box.intersectsCircle(centre, kCrowded)) cost += alien->fires ? 400 : 150;
        }
        if (worse()) continue;
        if (keepOffHoles_ && inHolesReach(level, centre, kBeatMargin)) continue;
        for (const auto& offset : kOffsets) {
            eng::Vec2 at{centre.x + offset[0], centre.y + offset[1]};
            if (distanceToRect(at, box) < near || shotDistance(at, core) > far || !onScreen(level, at, target) ||
                !grid_->shotClear(at, target))
                continue;
            best = Spot{cell, at};
            bestCost = cost;
            bestCell = cell;
            break;
        }
    }
    return best;
}

bool BotPlanner::chooseAlien(const LevelSnapshot& level, bool anywhere) {
    // Nearest first by the straight line: once the line alone (less the largest discount) is dearer
    // than the best so far, no alien further out can be cheaper. Equal costs go to the alien first
    // on the list.
    std::vector<size_t> order(level.aliens.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto line = [&](size_t i) { return centreOf(level.aliens[i].box).distance(level.marine); };
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return line(x) < line(y); });
    const LevelSnapshot::Alien* target = nullptr;
    size_t targetIndex = 0;
    float bestCost = PathField::kUnreached;
    for (size_t i : order) {
        const LevelSnapshot::Alien& alien = level.aliens[i];
        eng::Vec2 at = centreOf(alien.box);
        const float distance = at.distance(level.marine);
        if (distance - kLineSlack - kKeepTarget > bestCost) break;
        // The alien fought last stays near a little further out, so the marine does not swing in
        // and out of the fight at the edge.
        const float keep = kept(at);
        const float engage = kEngage + (keep > 0 ? kKeepEngage : 0);
        if (!anywhere && distance >= engage) continue;
        bool inSight = grid_->shotClear(level.marine, at);
        // What the cost is used for bounds how far it need be known: in sight, the straight line
        // caps it; otherwise, near only counts below engage * 1.5; and a cost no better than the
        // best so far changes nothing.
        float limit = bestCost + keep;
        if (!anywhere) limit = std::min(limit, inSight ? distance : engage * 1.5f);
        float cost = costNear(at, limit);
        bool near = distance < engage && (inSight || cost < engage * 1.5f);
        if (!anywhere && !near) continue;
        // An alien in the line of fire is a target even when no path leads to it.
        if (near && inSight) cost = std::min(cost, distance);
        cost -= keep;
        if (cost < bestCost || (cost == bestCost && target && i < targetIndex)) {
            bestCost = cost;
            target = &alien;
            targetIndex = i;
        }
    }
    if (!target) return false;
    eng::Vec2 at = centreOf(target->box);
    target_ = at;
    std::optional<Spot> spot = firingSpot(level, target->box, target->core, kAlienWakes + kStandOffMargin,
                                          kShotReach - kStandOffMargin, &target->position);
    if (!spot)
        spot = firingSpot(level, target->box, target->core, 100, kShotReach - kStandOffMargin, &target->position);
    if (spot) {
        goToSpot(*spot);
        return true;
    }
    goToPoint(at);
    return true;
}

bool BotPlanner::chooseGift(const LevelSnapshot& level) {
    const LevelSnapshot::Gift* best = nullptr;
    float bestCost = PathField::kUnreached;
    const bool hurt = level.health < static_cast<float>(level.maxHealth) * 0.6f;
    for (const LevelSnapshot::Gift& gift : level.gifts) {
        float limit = gift.heals && hurt ? kHealthDetour : kGiftDetour;
        if (gift.position.distance(level.marine) - kLineSlack > limit) continue;
        float cost = costNear(gift.position, limit);
        if (cost > limit) continue;
        cost -= kept(gift.position);
        if (cost >= bestCost) continue;
        bestCost = cost;
        best = &gift;
    }
    if (!best) return false;
    target_ = best->position;
    goToPoint(best->position);
    return true;
}

bool BotPlanner::chooseHole(const LevelSnapshot& level) {
    std::optional<Spot> best;
    float bestCost = PathField::kUnreached;
    eng::Vec2 bestAt;
    bool bestWakes = false;
    for (const LevelSnapshot::Item& item : level.items) {
        if (item.kind != LevelSnapshot::Item::Kind::Hole) continue;
        eng::Vec2 at = centreOf(item.box);
        bool wakes = false;
        std::optional<Spot> spot =
            firingSpot(level, item.box, item.box, kHoleWakes + kStandOffMargin, kShotReach - kStandOffMargin, nullptr);
        if (!spot) {
            spot = firingSpot(level, item.box, item.box, 40, kShotReach - kStandOffMargin, nullptr);
            wakes = true;
        }
        if (!spot) continue;
        float cost = field_.cost(spot->cell) - kept(at);
        if (cost < bestCost) {
            best = spot;
            bestCost = cost;
            bestAt = at;
            bestWakes = wakes;
        }
    }
    if (!best) return false;
    target_ = bestAt;
    // Shooting from where the holes wake is only safe between their spawn beats.
    if (bestWakes && keepOffHoles_) {
        if (std::optional<Spot> away = outOfHolesReach(level)) {
            goToSpot(*away);
            return true;
        }
    }
    goToSpot(*best);
    return true;
}

bool BotPlanner::nearSpawnBeat() const {
    if (style_ == Style::Human) return false;
    int phase = levelFrames_ % kSpawnBeatFrames;
    return phase < kAfterBeatFrames || phase > kSpawnBeatFrames - kBeforeBeatFrames;
}

std::optional<BotPlanner::Spot> BotPlanner::outOfHolesReach(const LevelSnapshot& level) const {
    // The cells in order of cost: the first one beyond the holes' reach is the cheapest.
    for (size_t i = 0;; ++i) {
        int cell = field_.settled(i);
        if (cell < 0) return std::nullopt;
        eng::Vec2 at = grid_->centreOf(cell);
        if (!inHolesReach(level, at, kStandOffMargin)) return Spot{cell, at};
    }
}

bool BotPlanner::inHolesReach(const LevelSnapshot& level, eng::Vec2 at, float margin) {
    return std::any_of(level.items.begin(), level.items.end(), [&](const LevelSnapshot::Item& item) {
        return item.kind == LevelSnapshot::Item::Kind::Hole && distanceToRect(at, item.box) <= kHoleWakes + margin;
    });
}

float BotPlanner::kept(eng::Vec2 target) const {
    return target_ && target_->distance(target) < kSameTarget ? kKeepTarget : 0;
}

bool BotPlanner::chooseObjective(const LevelSnapshot& level) {
    using Kind = LevelSnapshot::Item::Kind;
    switch (level.mission) {
        case MISSION_KILLING: return chooseAlien(level, true);
        case MISSION_ANTI_HOLE: return chooseHole(level) || chooseAlien(level, true);
        case MISSION_FIND_ITEM: {
            bool itemsLeft =
                std::any_of(level.items.begin(), level.items.end(), [](const auto& i) { return i.kind == Kind::Item; });
            const LevelSnapshot::Item* best = nullptr;
            float bestCost = PathField::kUnreached;
            for (const LevelSnapshot::Item& item : level.items) {
                if (item.kind != (itemsLeft ? Kind::Item : Kind::Pay)) continue;
                const float keep = kept(item.position);
                if (item.position.distance(level.marine) - kLineSlack - keep > bestCost) continue;
                float cost = costNear(item.position, bestCost + keep) - keep;
                if (cost < bestCost) {
                    bestCost = cost;
                    best = &item;
                }
            }
            if (!best) return false;
            target_ = best->position;
            goToPoint(best->position);
            return true;
        }
    }
    return false;
}

void BotPlanner::goToSpot(const Spot& spot) {
    goal_ = Goal::Spot;
    goalCell_ = spot.cell;
    goalPoint_ = spot.at;
    path_ = field_.pathTo(spot.cell);
}

void BotPlanner::goToPoint(eng::Vec2 point) {
    goal_ = Goal::Point;
    goalPoint_ = point;
    // The way leads to the reached cell nearest the point; the last stretch is walked straight.
    int best = -1;
    float bestCost = PathField::kUnreached;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            eng::Vec2 q{point.x + static_cast<float>(dx) * NavGrid::kCell,
                        point.y + static_cast<float>(dy) * NavGrid::kCell};
            if (q.x < 0 || q.y < 0) continue;
            int cell = grid_->cellOf(q);
            float cost = field_.cost(cell) + grid_->centreOf(cell).distance(point) * 4;
            if (field_.reached(cell) && cost < bestCost) {
                bestCost = cost;
                best = cell;
            }
        }
    goalCell_ = best;
    path_ = field_.pathTo(best);
}

eng::Vec2 BotPlanner::steer(const LevelSnapshot& level) {
    if (goal_ == Goal::None) return {};
    const eng::Vec2 marine = level.marine;
    // Drop the part of the path already walked: everything up to the nearest of the next cells.
    size_t nearest = 0;
    float nearestDistance = PathField::kUnreached;
    for (size_t i = 0; i < std::min(path_.size(), kLookAhead); ++i) {
        float d = grid_->centreOf(path_[i]).distance(marine);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = i;
        }
    }
    if (!path_.empty() && nearestDistance < NavGrid::kCell)
        path_.erase(path_.begin(), path_.begin() + static_cast<long>(nearest) + 1);

    float limit = goal_ == Goal::Spot ? kAtSpot : kAtPoint;
    eng::Vec2 toGoal = goalPoint_ - marine;
    if (path_.empty() || (path_.size() <= 2 && grid_->walkClear(marine, goalPoint_))) {
        return toGoal.length() <= limit ? eng::Vec2() : toGoal;
    }
    for (size_t i = std::min(path_.size(), kLookAhead); i-- > 0;) {
        eng::Vec2 waypoint = grid_->centreOf(path_[i]);
        if (i == 0 || grid_->walkClear(marine, waypoint)) return waypoint - marine;
    }
    return {};
}

std::optional<eng::Vec2> BotPlanner::chooseAim(const LevelSnapshot& level) const {
    const eng::Vec2 marine = level.marine;
    std::optional<eng::Vec2> best;
    float bestDistance = kShotReach;
    for (const LevelSnapshot::Alien& alien : level.aliens) {
        eng::Vec2 at = centreOf(alien.box);
        float d = shotDistance(marine, alien.core);
        if (d < bestDistance && visible(level, at) && grid_->shotClear(marine, at)) {
            bestDistance = d;
            best = at - marine;
        }
    }
    if (best) return best;
    for (const LevelSnapshot::Item& item : level.items) {
        if (item.kind != LevelSnapshot::Item::Kind::Hole) continue;
        eng::Vec2 at = centreOf(item.box);
        if (shotDistance(marine, item.box) < kShotReach && visible(level, at) && grid_->shotClear(marine, at))
            return at - marine;
    }
    // A box on the way, or one close by (it may hold a gift), is shot open.
    for (const eng::Rect& box : level.boxes) {
        eng::Vec2 at = centreOf(box);
        float d = at.distance(marine);
        if (d > 200 || !visible(level, at) || !grid_->shotClear(marine, at)) continue;
        bool onPath = d < 120;
        for (size_t i = 0; i < std::min<size_t>(path_.size(), 6) && !onPath; ++i)
            onPath = grown(box, NavGrid::kClearance).containsPoint(grid_->centreOf(path_[i]));
        if (onPath) return at - marine;
    }
    return std::nullopt;
}

eng::Vec2 BotPlanner::viewCentreAt(const LevelSnapshot& level, eng::Vec2 from) {
    if (!level.map) return from;
    const eng::Size view = level.screen.size;
    const eng::Size tiles = level.map->mapSize(), tile = level.map->tileSize();
    const float width = tiles.width * tile.width, height = tiles.height * tile.height;
    return {std::clamp(from.x, view.width / 2, std::max(view.width / 2, width - view.width / 2)),
            std::clamp(from.y, view.height / 2, std::max(view.height / 2, height - view.height / 2))};
}

bool BotPlanner::onScreen(const LevelSnapshot& level, eng::Vec2 from, eng::Vec2 target) const {
    if (style_ == Style::Plain) return true;
    // Near a map's edge the marine stands off the view's middle, and a target a view centred on
    // it would show can be off the screen, where the bot would wait at its spot for a shot it
    // never sees.
    const eng::Vec2 centre = viewCentreAt(level, from);
    const eng::Size view = level.screen.size;
    return std::fabs(target.x - centre.x) <= view.width / 2 - kOnScreenMargin &&
           std::fabs(target.y - centre.y) <= view.height / 2 - kOnScreenMargin;
}

bool BotPlanner::visible(const LevelSnapshot& level, eng::Vec2 target) const {
    return style_ == Style::Plain || grown(level.screen, -kOnScreenMargin).containsPoint(target);
}

bool BotPlanner::unsticking(const LevelSnapshot& level, eng::Vec2 wanted) {
    if (asideFrames_ > 0) {
        if (--asideFrames_ == 0) untilReplan_ = 0;
        return true;
    }
    if (wanted.length() == 0 || level.marine.distance(anchor_) > kStuckDistance) {
        anchor_ = level.marine;
        sinceAnchor_ = 0;
        return false;
    }
    if (++sinceAnchor_ < kStuckFrames) return false;
    // Walking into something: step aside, one side then the other, then plan afresh.
    sinceAnchor_ = 0;
    asideSide_ = -asideSide_;
    eng::Vec2 unit = wanted / wanted.length();
    asideMove_ = eng::Vec2(-unit.y, unit.x) * static_cast<float>(asideSide_) - unit * 0.3f;
    asideFrames_ = kAsideFrames;
    return true;
}
