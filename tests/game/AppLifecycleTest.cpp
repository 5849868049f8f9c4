// The game as a phone treats it: sent to the background and brought back through SDL's events,
// and its GL context lost and made anew, on real content through the real engine.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "FrontEndFixture.h"
#include "engine/app/AppEvents.h"
#include "engine/audio/AudioPlayer.h"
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

TEST_F(AppLifecycle, ALostContextDrawsTheSameMenuAndLevelAfterEveryTextureIsMadeAgain) {
    bootToMainMenu();
    for (int screen = 0; screen < 2; ++screen) {
        SCOPED_TRACE(screen == 0 ? "main menu" : "level 1");
        if (screen == 1) enterLevelOne();
        harness->step();
        sktest::PngImage before = harness->screenshot();
        ASSERT_GT(before.width(), 0);
        harness->clearLog();
        deliver({SDL_RENDER_DEVICE_RESET});
        bool remade = false;
        for (const std::string& line : harness->logLines())
            remade |= line.rfind("textures made again after a lost GL context: ", 0) == 0 &&
                      line.find(", 0 of them could not be") != std::string::npos;
        EXPECT_TRUE(remade) << testing::PrintToString(harness->logLines());
        EXPECT_TRUE(harness->screenshot().samePixels(before));
    }
}
