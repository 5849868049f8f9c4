// The game as a phone treats it: sent to the background and brought back through SDL's events,
// and its GL context lost and made anew, on real content through the real engine.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <vector>

#include "FrontEndFixture.h"
#include "engine/app/AppEvents.h"
#include "engine/app/GLView.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/render/Renderer.h"
#include "game/data/Definition.h"
#include "game/hud/BarTopSprite.h"
#include "game/menus/LevelScene.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"
#include "support/PngImage.h"

namespace {

// Through SDL's own queue, as the app's loop on a phone sees them.
void deliver(const std::vector<Uint32>& types) {
    for (Uint32 type : types) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) eng::AppEvents::handle(e);
}

void away() { deliver({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}); }
void back() { deliver({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}); }

class AppLifecycle : public FrontEndFixture {
protected:
    eng::AudioPlayer& audio() { return eng::AudioPlayer::instance(); }
    // Level 1 as the player reaches it, its intro text gone and play running.
    void enterLevelOne() {
        director().replaceStack({LevelScene::createScene(), PlayScene::createScene(1)});
        harness->stepSeconds(3.0);
        ASSERT_NE(_barTop, nullptr);
    }
};

}  // namespace

TEST_F(AppLifecycle, AwayTheGameIsSilentAndStillAndBackItGoesOnWhereItStopped) {
    bootToMainMenu();
    ASSERT_TRUE(audio().hasDevice()) << "the dummy device plays";
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    enterLevelOne();
    eng::Scene* level = director().runningScene();
    const int seconds = _barTop->getTimer();
    const uint64_t frames = director().frameCount();
    SoundGame::playShowPause();
    ASSERT_GE(audio().playingEffectCount(), 1);

    away();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().playingEffectCount(), 0);
    harness->stepSeconds(5.0);
    EXPECT_EQ(director().frameCount(), frames);
    EXPECT_EQ(_barTop->getTimer(), seconds);

    back();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_GE(audio().playingEffectCount(), 1) << "the effect cut off goes on";
    // Play goes on where it stopped, as the level was left: not paused, the clock running on.
    EXPECT_EQ(director().runningScene(), level);
    PlayScene* play = runningLayer<PlayScene>();
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->getChildByName("PAUSE")->isVisible());
    harness->stepSeconds(1.0);
    EXPECT_EQ(_barTop->getTimer(), seconds + 1);
}

TEST_F(AppLifecycle, ALostDeviceMakesTheRendererAgainAndDrawsTheSameMenuAndLevel) {
    // The GL renderer, and the software one, whose map layers are drawn from chunks it keeps as
    // render targets: both go with the old renderer.
    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software" : "GL");
        eng::GLView::setSoftwareRenderer(software);
        bootToMainMenu();
        eng::GLView::setSoftwareRenderer(false);
        for (int screen = 0; screen < 2; ++screen) {
            SCOPED_TRACE(screen == 0 ? "main menu" : "level 1");
            if (screen == 1) enterLevelOne();
            harness->step();
            sktest::PngImage before = harness->screenshot();
            ASSERT_GT(before.width(), 0);
            harness->clearLog();
            deliver({SDL_RENDER_DEVICE_RESET});
            EXPECT_TRUE(harness->logContains(std::string("renderer made again after the device was lost (") +
                                             (software ? "software" : "opengl") + ")"))
                << testing::PrintToString(harness->logLines());
            EXPECT_EQ(eng::Renderer::current(), &director().view()->renderer());
            bool remade = false;
            for (const std::string& line : harness->logLines())
                remade |= line.rfind("textures made again after a lost GL context: ", 0) == 0 &&
                          line.find(", 0 of them could not be") != std::string::npos;
            EXPECT_TRUE(remade) << testing::PrintToString(harness->logLines());
            EXPECT_TRUE(harness->screenshot().samePixels(before));
        }
    }
}

TEST_F(AppLifecycle, LowMemoryLetsGoOfWhatIsNotInUseAndTheLevelDrawsTheSame) {
    bootToMainMenu();
    enterLevelOne();
    harness->step();
    const sktest::PngImage before = harness->screenshot();
    // The sound plays in real time: the picture is taken first, so that a slow build (the thread
    // sanitizer's) has not ended it before the low memory comes.
    SoundGame::playShowPause();
    ASSERT_GE(audio().playingEffectCount(), 1);
    harness->clearLog();
    deliver({SDL_APP_LOWMEMORY});
    int pictures = -1, effects = -1, lines = 0;
    for (const std::string& line : harness->logLines())
        lines += std::sscanf(line.c_str(), "low memory: let go of %d pictures and %d sound effects", &pictures,
                             &effects) == 2;
    ASSERT_EQ(lines, 1) << testing::PrintToString(harness->logLines());
    // The menus' backgrounds were not on screen; the pause sound still plays.
    EXPECT_GT(pictures, 0);
    EXPECT_GE(effects, 0);
    EXPECT_GE(audio().playingEffectCount(), 1);
    EXPECT_TRUE(harness->screenshot().samePixels(before));
    // What went is read again when a screen needs it: the level selection under the level.
    director().popScene();
    harness->step(40);
    EXPECT_NE(runningLayer<LevelScene>(), nullptr);
    for (const std::string& line : harness->logLines())
        EXPECT_EQ(line.find("cannot load picture"), std::string::npos) << line;
}

TEST_F(AppLifecycle, TheAppEndingClosesTheProfileWithWhatThePlayerHas) {
    bootToMainMenu();
    Definition::setMoney(123);
    ASSERT_TRUE(std::filesystem::exists(profile()));
    deliver({SDL_APP_TERMINATING});
    // Closed: its write-ahead log folded into the file and gone, the gold in the file itself.
    EXPECT_FALSE(std::filesystem::exists(profile() + "-wal"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(profile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'gold'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 123);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
