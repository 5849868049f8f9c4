// The app shell's frame loop on the real game: game time follows the clock at 1/60 s a frame
// whatever the display's rate, a stall catches up a few frames only, the background owes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "FrontEndFixture.h"
#include "engine/app/AppShell.h"
#include "game/app/SplashScreen.h"
#include "game/menus/MainScene.h"

namespace {

class AppShellTest : public FrontEndFixture {
protected:
    std::unique_ptr<eng::AppShell> shell;

    void start() {
        prepare();
        app = std::make_unique<GameApp>();
        shell = std::make_unique<eng::AppShell>(eng::AppShell::Pacing::Clock);
        ASSERT_TRUE(shell->launch());
    }
    void TearDown() override {
        shell.reset();
        FrontEndFixture::TearDown();
    }
};

TEST_F(AppShellTest, TenSecondsAtAnyDisplayRateAreSixHundredGameFrames) {
    for (int rate : {30, 60, 90, 120, 144}) {
        SCOPED_TRACE(rate);
        start();
        int shown = 0;
        for (int k = 0; k <= rate * 10; ++k) {
            ASSERT_TRUE(shell->frameNow(static_cast<double>(k) / rate));
            EXPECT_LE(shell->framesRun(), 2);
            if (shell->framesRun() > 0) ++shown;
        }
        EXPECT_EQ(director().frameCount(), 600u);
        // One picture per shown frame that ran game frames: a slow screen draws each of its frames.
        EXPECT_EQ(shown, rate < 60 ? rate * 10 : 600);
        // The splash has given way to the main menu, as at 60 frames a second.
        EXPECT_NE(runningLayer<MainScene>(), nullptr);
    }
}

TEST_F(AppShellTest, AStallCatchesUpFourFramesAndDropsTheRest) {
    start();
    ASSERT_TRUE(shell->frameNow(100.0));
    ASSERT_TRUE(shell->frameNow(100.0 + 1.0 / 60));
    EXPECT_EQ(director().frameCount(), 1u);
    ASSERT_TRUE(shell->frameNow(101.5));
    EXPECT_EQ(shell->framesRun(), eng::FramePacer::kMaxCatchUp);
    EXPECT_EQ(director().frameCount(), 5u);
    // The next shown frame is back to the clock's pace.
    ASSERT_TRUE(shell->frameNow(101.5 + 1.0 / 60));
    EXPECT_EQ(shell->framesRun(), 1);
}

TEST_F(AppShellTest, TheBackgroundRunsNoFramesAndOwesNothingForTheTimeAway) {
    start();
    ASSERT_TRUE(shell->frameNow(0));
    ASSERT_TRUE(shell->frameNow(1.0));
    const uint64_t before = director().frameCount();
    eng::Application::instance()->enterBackground();
    for (int k = 1; k <= 600; ++k) ASSERT_TRUE(shell->frameNow(1.0 + k / 60.0));
    EXPECT_EQ(director().frameCount(), before);
    eng::Application::instance()->enterForeground();
    ASSERT_TRUE(shell->frameNow(12.0));
    EXPECT_EQ(shell->framesRun(), 0);
    ASSERT_TRUE(shell->frameNow(12.0 + 1.0 / 60));
    EXPECT_EQ(shell->framesRun(), 1);
}

TEST_F(AppShellTest, HeadlessRunsOneFrameACallAndEndsWithTheDirector) {
    prepare();
    app = std::make_unique<GameApp>();
    shell = std::make_unique<eng::AppShell>(eng::AppShell::Pacing::AsFastAsPossible);
    ASSERT_TRUE(shell->launch());
    int after = 0;
    shell->setAfterFrame([&](uint64_t frame) {
        ++after;
        return frame < 30;
    });
    shell->runUntilQuit();
    EXPECT_EQ(director().frameCount(), 30u);
    EXPECT_EQ(after, 30);
    EXPECT_FALSE(shell->frameNow(0));
}

}  // namespace
