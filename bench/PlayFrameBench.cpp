// Frame cost of the play layer: the marine step, the frame update and the physics step together
// (one whole engine frame without drawing) on the largest shipped level, the same level crowded
// with 300 aliens and about 100 bullets in flight, and the cost of building a level with reload.
// Run from the build folder (make bench), where the generated content lives in content/.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/tilemap/TileMap.h"
#include "engine/store/SettingsStore.h"
#include "game/actors/MarineSprite.h"
#include "game/data/Definition.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kLargestLevel = 26;

struct Game {
    std::string folder;
    PlayScene* play = nullptr;

    Game() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::Log::setEchoToStderr(false);
        char name[] = "/tmp/skarnox-bench-XXXXXX";
        folder = ::mkdtemp(name) ? name : "/tmp";
        eng::SettingsStore::shared().setFile(folder + "/settings.db");
        eng::Director::instance().reset();
        eng::Files::setContentRoot("content");
        eng::GLView* view = eng::GLView::create("bench", 800, 480, false);
        if (view) {
            view->setDesignResolution(800, 480, eng::ResolutionPolicy::FixedHeight);
            eng::Director::instance().setView(view);
        }
        Definition::init();
        // Game logic and physics only: the mixer is not part of the frame being measured.
        SoundGame::isSound = false;
        for (const char* atlas : {"resources/texture/effects.plist", "resources/texture/texture.plist",
                                  "resources/texture/npcs.plist"})
            eng::SpriteFrameCache::instance().addAtlas(atlas);
        eng::Scene* scene = PlayScene::createScene(kLargestLevel);
        eng::Director::instance().runScene(scene);
        play = scene->childCount() ? dynamic_cast<PlayScene*>(scene->children().at(0)) : nullptr;
        // Past the intro, so both timers of the level run.
        for (int i = 0; i < 130; ++i) eng::Director::instance().tick();
    }
    ~Game() {
        eng::Director::instance().reset();
        eng::SettingsStore::shared().close();
        std::error_code ignored;
        if (folder.rfind("/tmp/skarnox-bench-", 0) == 0) std::filesystem::remove_all(folder, ignored);
    }

    // 300 aliens in a ring 240 to 900 px from the marine: all scanned, none in reach to bite.
    void crowd() {
        const eng::Vec2 at = play->_marine->position();
        for (int i = 0; i < 300; ++i) {
            const float angle = static_cast<float>(i) * 0.37f;
            const float distance = 240.0f + static_cast<float>(i % 30) * 22.0f;
            play->addNewMonster(static_cast<int>(at.x + distance * std::cos(angle)),
                                static_cast<int>(at.y + distance * std::sin(angle)), 1);
        }
    }
    // Bullets live 0.2 s (12 frames): nine a frame keeps about a hundred in flight.
    void fireVolley(int frame) {
        for (int i = 0; i < 9; ++i) {
            const float angle = static_cast<float>(frame * 9 + i) * 0.7f;
            play->_marine->stopAllActions();
            play->_marine->_countFire = 5;
            play->_marine->_direction = {std::cos(angle), std::sin(angle)};
            play->fireBullet();
        }
    }
};

void report(benchmark::State& state, std::chrono::duration<double> spent, const PlayScene* play) {
    const double perFrame = spent.count() / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["share_of_16.7ms_frame"] = perFrame / kFrameSeconds;
    // 1 when the level was still being played at the end (not won or lost on the way).
    state.counters["still_playing"] = play->isLevelEnded() ? 0 : 1;
}

void LargestLevelFrame(benchmark::State& state) {
    Game game;
    if (!game.play) {
        state.SkipWithError("level did not load");
        return;
    }
    std::chrono::duration<double> spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        eng::Director::instance().tick();
        spent += std::chrono::steady_clock::now() - start;
    }
    report(state, spent, game.play);
    state.counters["aliens"] = static_cast<double>(game.play->_lstMonster.size());
}

void LargestLevelWith300AliensAnd100Bullets(benchmark::State& state) {
    Game game;
    if (!game.play) {
        state.SkipWithError("level did not load");
        return;
    }
    game.crowd();
    int frame = 0;
    for (; frame < 12; ++frame) {
        game.fireVolley(frame);
        eng::Director::instance().tick();
    }
    std::chrono::duration<double> spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.fireVolley(frame++);
        eng::Director::instance().tick();
        spent += std::chrono::steady_clock::now() - start;
    }
    report(state, spent, game.play);
    state.counters["aliens"] = static_cast<double>(game.play->_lstMonster.size());
    state.counters["map_children"] = static_cast<double>(game.play->_tileMap->childCount());
}

void ReloadLargestLevel(benchmark::State& state) {
    Game game;
    if (!game.play) {
        state.SkipWithError("level did not load");
        return;
    }
    std::chrono::duration<double> spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.play->reload();
        spent += std::chrono::steady_clock::now() - start;
        eng::Director::instance().tick();  // the release pool takes the old map
    }
    state.counters["ms_per_reload"] = spent.count() / static_cast<double>(state.iterations()) * 1e3;
}

// Ten seconds of play each: long enough to be steady, short enough that the level is still on.
BENCHMARK(LargestLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(3);
BENCHMARK(LargestLevelWith300AliensAnd100Bullets)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(3);
BENCHMARK(ReloadLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
