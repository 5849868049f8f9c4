// Frame cost of the busiest level crowded with 100, 300, 1000 and 3000 aliens, with a tenth as many
// marine bullets in flight among them (each bullet lives 0.2 s, or bursts on what it hits). The
// aliens stand one alien apart on free ground (or packed shoulder to shoulder), none within reach of
// the marine (put on free ground in the map's middle), so the crowd stays the same size while every
// alien is scanned each frame, every body is stepped, and the bullets burst on aliens, walls and
// boxes. In the scrolling crowd the marine walks a small circle and the view follows it, so the map
// moves under the screen every frame.
//
// Instructions: the packed crowds of 256 aliens (the most a level lets live at once) and of 1000
// are played once more under callgrind, counting the main thread over timed frames 100 to 119.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/play/PlayScene.h"
#include "support/BenchGame.h"
#include "support/Callgrind.h"
#include "support/GameBenchMain.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBusiestLevel = 26;
// Beyond the 230 px reach of the alien scan, within the 330 px a bullet flies.
constexpr float kClearRadius = 280;
// Bullets live 0.2 s (12 frames): one a frame per 120 aliens keeps a tenth as many in flight.
constexpr int kAliensPerBulletPerFrame = 120;
constexpr int kSettleFrames = 30;
// Grid step: a little more than the widest alien turned at 45 degrees, so neighbours do not touch;
// and a packed crowd, shoulder to shoulder, where most boxes touch their neighbours.
constexpr float kSpacing = 112;
constexpr float kPackedSpacing = 64;
// The scrolling crowd: the marine walks round a circle about its place (3 px a frame), the view
// following it, and stays out of the aliens' reach (kClearRadius - kWalkRadius > 230 px).
constexpr float kWalkRadius = 40;
constexpr float kWalkRadiansPerFrame = 0.075f;

// The timed frames counted under callgrind.
constexpr int kCountFrom = 100;
constexpr int kCountTo = 119;

BenchGame* game = nullptr;

bool counted(float spacing, int aliens) { return spacing == kPackedSpacing && (aliens == 256 || aliens == 1000); }

std::string rangeName(int aliens) {
    return std::to_string(aliens) + " packed, frames " + std::to_string(kCountFrom) + "-" + std::to_string(kCountTo);
}

// What the map's walls, boxes, holes and items cover, in map coordinates.
std::vector<eng::Rect> occupied(PlayScene* play) {
    std::vector<eng::Rect> rects;
    for (eng::Node* child : play->_tileMap->children()) {
        const eng::PhysicsBody* body = eng::PhysicsBody::of(child);
        if (!body) continue;
        // The box is centred offset away from the node's anchor point.
        const eng::Vec2 centre = child->position() + body->offset();
        rects.emplace_back(centre.x - body->size().width / 2, centre.y - body->size().height / 2, body->size().width,
                           body->size().height);
    }
    return rects;
}

// Puts the marine on the free ground nearest the map's middle, where the view can follow it every
// way (from its starting corner the view would be held at the map's edges).
void marineToMiddle(PlayScene* play) {
    const std::vector<eng::Rect> taken = occupied(play);
    const eng::Size tiles = play->_tileMap->mapSize();
    const eng::Size tile = play->_tileMap->tileSize();
    const eng::Vec2 middle(tiles.width * tile.width / 2, tiles.height * tile.height / 2);
    const float room = 2 * kWalkRadius + 64;
    for (float r = 0; r < middle.length(); r += tile.width) {
        for (int k = 0; k < 16; ++k) {
            const float angle = static_cast<float>(k) * 0.3927f;
            const eng::Vec2 at = middle + eng::Vec2(std::cos(angle), std::sin(angle)) * r;
            const eng::Rect around(at.x - room / 2, at.y - room / 2, room, room);
            if (std::none_of(taken.begin(), taken.end(), [&](const eng::Rect& t) { return t.intersects(around); })) {
                play->_marine->setPosition(at);
                game->tick();
                return;
            }
        }
    }
}

// Aliens on a square grid one alien apart, from the map's bottom-left corner outward (past the map's
// edges when the map is full), on free ground only, none within reach of the marine: the density
// stays the same whatever the count, so the figures show how the cost grows with the count alone.
void crowd(PlayScene* play, int aliens, float spacing) {
    const std::vector<eng::Rect> taken = occupied(play);
    const eng::Vec2 marine = play->_marine->position();
    int placed = 0;
    for (int ring = 0; placed < aliens; ++ring) {
        // Grid points (i, j) with max(i, j) == ring: one more L-shaped band of the square.
        for (int k = 0; k <= 2 * ring && placed < aliens; ++k) {
            const int i = k <= ring ? k : ring;
            const int j = k <= ring ? ring : 2 * ring - k;
            const eng::Vec2 at(spacing / 2 + static_cast<float>(i) * spacing,
                               spacing / 2 + static_cast<float>(j) * spacing);
            if ((at - marine).length() < kClearRadius) continue;
            const eng::Rect room(at.x - spacing / 2, at.y - spacing / 2, spacing, spacing);
            if (std::any_of(taken.begin(), taken.end(), [&](const eng::Rect& r) { return r.intersects(room); }))
                continue;
            // init places the alien 20 right and 12 up of the point it is given.
            play->addNewMonster(static_cast<int>(at.x) - 20, static_cast<int>(at.y) - 12, placed % 10);
            ++placed;
        }
    }
}

// Marine bullets fired from among the crowd: from next to an alien picked in turn, in a direction
// that turns with every shot, so they fly through the crowd and burst on aliens, walls and boxes
// all over the map. The marine is put there for the shot only; the physics step sees it home.
void fire(PlayScene* play, int count, int frame) {
    MarineSprite* marine = play->_marine.get();
    const eng::Vec2 home = marine->position();
    for (int i = 0; i < count && !play->_lstMonster.empty(); ++i) {
        const int shot = frame * count + i;
        const size_t from = static_cast<size_t>(shot * 7919) % play->_lstMonster.size();
        const float angle = static_cast<float>(shot) * 0.7f;
        // Past the marine's own cadence: the stress is in the bullets, not in the trigger.
        marine->stopAllActions();
        marine->_countFire = 5;
        marine->_direction = {std::cos(angle), std::sin(angle)};
        marine->setPosition(play->_lstMonster.at(from)->position());
        play->fireBullet();
    }
    marine->setPosition(home);
}

void crowdedFrames(benchmark::State& state, float spacing, bool walk) {
    const int aliens = static_cast<int>(state.range(0));
    PlayScene* play = game->startLevel(kBusiestLevel);
    if (!play) {
        state.SkipWithError("level did not load");
        return;
    }
    marineToMiddle(play);
    // A level holds at most GameRules::kMaxLiveAliens; the crowd measures the physics past that.
    play->setAlienLimit(static_cast<size_t>(aliens));
    crowd(play, aliens, spacing);
    const eng::Vec2 home = play->_marine->position();
    auto walkOn = [&](int frame) {
        if (!walk) return;
        const float angle = static_cast<float>(frame) * kWalkRadiansPerFrame;
        play->_marine->setPosition(home + eng::Vec2(std::cos(angle), std::sin(angle)) * kWalkRadius);
    };
    const int bulletsPerFrame = std::max(1, aliens / kAliensPerBulletPerFrame);
    int frame = 0;
    for (; frame < kSettleFrames; ++frame) {
        walkOn(frame);
        fire(play, bulletsPerFrame, frame);
        game->tick();
    }
    size_t bullets = 0;
    double scrolled = 0;
    const bool counting = underCallgrind();
    int timed = 0;
    for (auto _ : state) {
        const eng::Vec2 mapBefore = play->_tileMap->position();
        walkOn(frame);
        if (counting && timed == kCountFrom) countFrom();
        const auto start = Clock::now();
        fire(play, bulletsPerFrame, frame++);
        game->tick();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (counting && timed == kCountTo) countTo(rangeName(aliens));
        ++timed;
        bullets = play->_tileMap->childCount() - play->_lstMonster.size();
        scrolled += (play->_tileMap->position() - mapBefore).length();
    }
    const double scrolledPerFrame = scrolled / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    if (walk && scrolledPerFrame < 1) {
        state.SkipWithError("the view did not scroll");
        return;
    }
    state.counters["map_scrolled_px_per_frame"] = scrolledPerFrame;
    state.counters["aliens"] = static_cast<double>(play->_lstMonster.size());
    state.counters["other_map_children"] = static_cast<double>(bullets);
    state.counters["bullets_per_frame"] = bulletsPerFrame;
    state.counters["still_playing"] = play->isLevelEnded() ? 0 : 1;
    state.counters["peak_rss_mib"] = peakRssMiB();
    if (counted(spacing, aliens) && !counting) {
        const InstructionCounts& counts = countThisProgram("^PackedCrowdFrame/" + std::to_string(aliens) + "/");
        state.counters["instructions_per_frame"] = counts.of(rangeName(aliens)) / (kCountTo - kCountFrom + 1);
        state.counters["counted_from"] = kCountFrom;
        state.counters["counted_to"] = kCountTo;
    }
}

void CrowdedFrame(benchmark::State& state) { crowdedFrames(state, kSpacing, false); }
void PackedCrowdFrame(benchmark::State& state) { crowdedFrames(state, kPackedSpacing, false); }
void ScrollingCrowdFrame(benchmark::State& state) { crowdedFrames(state, kSpacing, true); }

BENCHMARK(CrowdedFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PackedCrowdFrame)
    ->Arg(100)
    ->Arg(256)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollingCrowdFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runGameBenchmarks(argc, argv, game); }
