// The game laid out for the size the view really has: the size SDL draws at when it is not the size
// asked for, and the size after a resize for every screen made from then on.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "FrontEndFixture.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "game/data/Definition.h"
#include "game/dialogs/PauseDialog.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/play/PlayScene.h"

namespace {

using RealSize = FrontEndFixture;

TEST_F(RealSize, AViewDrawnAtAnotherSizeThanAskedIsLaidOutForTheSizeItHas) {
    // The view was asked for at 800 x 480 and the system gave its window another size before the
    // game started (a phone's full screen is applied that way), without a word yet.
    for (auto [width, height] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(width);
        prepare(800, 480);
        SDL_SetWindowSize(director().view()->window(), width, height);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        launch();
        const eng::Size real(static_cast<float>(width), static_cast<float>(height));
        EXPECT_EQ(director().view()->frameSize(), real);
        const float visibleWidth = std::ceil(real.width * 480 / real.height);
        EXPECT_EQ(director().visibleSize(), eng::Size(visibleWidth, 480));
        EXPECT_FLOAT_EQ(Definition::scaleX, visibleWidth / 800);
        // The splash fills the real screen: its logo in the middle of it.
        harness->step();
        EXPECT_EQ(director().view()->shownMargin(), eng::Vec2(0, 0));
    }
}

// SDL's offscreen GL surfaces keep the size they were made at; its software renderer follows the
// window as a phone's GL surface does, so the pictures compared here come from that.
class RealSizeDrawn : public FrontEndFixture {
protected:
    void SetUp() override { eng::GLView::setSoftwareRenderer(true); }
    void TearDown() override {
        FrontEndFixture::TearDown();
        eng::GLView::setSoftwareRenderer(false);
    }
};

TEST_F(RealSizeDrawn, AResizeDuringTheSplashLaysTheMenuOutAsAStartAtTheNewSize) {
    // The last one grows past the fine pack's screen height: the pictures change pack as well.
    for (auto [width, height] :
         {std::pair{1024, 768}, std::pair{844, 390}, std::pair{1280, 600}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(width);
        boot(width, height);
        harness->step(200);
        ASSERT_NE(runningLayer<MainScene>(), nullptr);
        const sktest::PngImage fresh = harness->screenshot();
        const float freshScale = Definition::scaleX;

        boot(800, 480);
        harness->step(30);
        SDL_SetWindowSize(director().view()->window(), width, height);
        ASSERT_TRUE(director().view()->takeRealSize());
        harness->step(170);
        ASSERT_NE(runningLayer<MainScene>(), nullptr);
        EXPECT_FLOAT_EQ(Definition::scaleX, freshScale);
        EXPECT_TRUE(harness->screenshot().samePixels(fresh));
    }
}

// A resize from one size to another and back.
struct Resize {
    int fromWidth, fromHeight, toWidth, toHeight;
};
// Across the fine pack's screen height both ways (the pictures change pack), and within it.
constexpr Resize kResizes[] = {
    {800, 480, 1024, 768}, {800, 480, 844, 390}, {800, 480, 2400, 1080}, {2400, 1080, 800, 480}};

void resizeTo(eng::GLView& view, int width, int height) {
    SDL_SetWindowSize(view.window(), width, height);
    ASSERT_TRUE(view.takeRealSize());
}

TEST_F(RealSizeDrawn, AResizeOnTheMainMenuLaysItOutAgainAsAStartAtTheNewSize) {
    auto freshMenu = [this](int width, int height) {
        boot(width, height);
        harness->step(260);
        EXPECT_NE(runningLayer<MainScene>(), nullptr);
        return harness->screenshot();
    };
    for (const Resize& r : kResizes) {
        SCOPED_TRACE(testing::Message() << r.fromWidth << " to " << r.toWidth);
        const sktest::PngImage freshTo = freshMenu(r.toWidth, r.toHeight);
        const sktest::PngImage freshFrom = freshMenu(r.fromWidth, r.fromHeight);

        boot(r.fromWidth, r.fromHeight);
        harness->step(200);
        ASSERT_NE(runningLayer<MainScene>(), nullptr);
        resizeTo(*director().view(), r.toWidth, r.toHeight);
        harness->step(60);
        ASSERT_NE(runningLayer<MainScene>(), nullptr);
        EXPECT_EQ(director().view()->shownMargin(), eng::Vec2(0, 0));
        EXPECT_EQ(eng::Files::usingFinePack(), r.toHeight >= eng::Files::kFineScreenHeight);
        EXPECT_TRUE(harness->screenshot().samePixels(freshTo));
        // And back: the first size's pictures and layout again.
        resizeTo(*director().view(), r.fromWidth, r.fromHeight);
        harness->step(60);
        ASSERT_NE(runningLayer<MainScene>(), nullptr);
        EXPECT_TRUE(harness->screenshot().samePixels(freshFrom));
    }
}

TEST_F(RealSizeDrawn, AResizeOnTheLevelSelectionLaysItOutAgainAsAStartAtTheNewSize) {
    auto toLevels = [this] {
        harness->step(200);
        MainScene* menu = runningLayer<MainScene>();
        ASSERT_NE(menu, nullptr);
        menu->menuPlayCallback(nullptr);
        harness->step(60);
        ASSERT_NE(runningLayer<LevelScene>(), nullptr);
    };
    boot(1024, 768);
    toLevels();
    harness->step(60);
    const sktest::PngImage fresh = harness->screenshot();

    boot(800, 480);
    toLevels();
    SDL_SetWindowSize(director().view()->window(), 1024, 768);
    ASSERT_TRUE(director().view()->takeRealSize());
    harness->step(60);
    ASSERT_NE(runningLayer<LevelScene>(), nullptr);
    EXPECT_TRUE(harness->screenshot().samePixels(fresh));
}

TEST_F(RealSizeDrawn, AMainMenuWithItsUpgradeDialogOpenKeepsItAndItsLayoutUntilTheNextScreen) {
    boot(800, 480);
    harness->step(200);
    MainScene* menu = runningLayer<MainScene>();
    ASSERT_NE(menu, nullptr);
    menu->menuUpgradeCallback(nullptr);
    harness->step(30);
    SDL_SetWindowSize(director().view()->window(), 1024, 768);
    ASSERT_TRUE(director().view()->takeRealSize());
    harness->step(10);
    EXPECT_EQ(runningLayer<MainScene>(), menu);
    EXPECT_TRUE(menu->getChildByName("UPGRADE_DIALOG")->isVisible());
    // Drawn whole, 800 units wide, between bars.
    EXPECT_EQ(director().view()->shownWidth(), 800);
    EXPECT_GT(director().view()->shownMargin().y, 0);
}

}  // namespace

namespace {

// A phone's GPU with a smaller largest texture than the fine pack's sheets need.
class TextureLimit : public FrontEndFixture {
protected:
    void TearDown() override {
        FrontEndFixture::TearDown();
        eng::Renderer::capTextureSide(0);
    }
};

TEST_F(TextureLimit, AGpuTooSmallForTheFineSheetsGetsTheStandardPicturesWithOneLine) {
    struct Case {
        int cap;
        bool fine;
    };
    for (const Case& c : {Case{2048, false}, Case{4096, true}, Case{0, true}}) {
        SCOPED_TRACE(c.cap);
        eng::Renderer::capTextureSide(c.cap);
        boot(2400, 1080);
        EXPECT_EQ(eng::Files::usingFinePack(), c.fine);
        size_t lines = 0;
        for (const std::string& line : harness->logLines())
            lines += line.find("this GPU takes: using the standard pictures") != std::string::npos;
        EXPECT_EQ(lines, c.fine ? 0u : 1u) << testing::PrintToString(harness->logLines());
        if (!c.fine) {
            EXPECT_TRUE(harness->logContains(
                "the fine resources/texture/texture.png is 1024 x 2800 pixels, more than the 2048 a side this GPU "
                "takes: using the standard pictures"));
        }
        // Every sheet loaded and the menu comes up whole either way.
        EXPECT_TRUE(harness->logContains("HAS SpriteSheet"));
        harness->step(200);
        EXPECT_NE(runningLayer<MainScene>(), nullptr);
        for (const std::string& line : harness->logLines())
            EXPECT_EQ(line.find("cannot make texture"), std::string::npos) << line;
    }
}

TEST_F(TextureLimit, AWindowGrownTallOnAGpuTooSmallForTheFineSheetsKeepsTheStandardPictures) {
    eng::Renderer::capTextureSide(2048);
    boot(800, 480);
    harness->step(200);
    ASSERT_NE(runningLayer<MainScene>(), nullptr);
    // Grown, shrunk and grown again: the same answer each time, said once.
    for (auto [width, height] : {std::pair{2400, 1080}, std::pair{800, 480}, std::pair{1920, 1080}}) {
        resizeTo(*director().view(), width, height);
        harness->step(30);
        EXPECT_FALSE(eng::Files::usingFinePack());
    }
    size_t lines = 0;
    for (const std::string& line : harness->logLines())
        lines += line.find("this GPU takes: using the standard pictures") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
}

}  // namespace

namespace {

// A level started at a size, and one started at 800 x 480 and resized to it after its intro: the
// marine stands still, so the same moment of the same level looks the same.
class RealSizeLevel : public RealSizeDrawn {
protected:
    void startLevel(int width, int height) {
        boot(width, height);
        harness->step(200);
        // The menus before drew from the generator as their size asked: the level starts from the
        // same draws either way.
        eng::Random::seed(22);
        director().replaceStack({LevelScene::createScene(), PlayScene::createScene(1)});
        harness->stepSeconds(3.0);
        ASSERT_NE(runningLayer<PlayScene>(), nullptr);
    }
};

TEST_F(RealSizeLevel, ALevelResizedDuringPlayLooksAsOneStartedAtTheNewSize) {
    auto freshLevel = [this](int width, int height) {
        startLevel(width, height);
        harness->stepSeconds(1.0);
        return harness->screenshot();
    };
    for (const Resize& r : {Resize{800, 480, 1280, 720}, Resize{800, 480, 2400, 1080}, Resize{2400, 1080, 800, 480}}) {
        SCOPED_TRACE(testing::Message() << r.fromWidth << " to " << r.toWidth);
        const sktest::PngImage freshTo = freshLevel(r.toWidth, r.toHeight);
        startLevel(r.fromWidth, r.fromHeight);
        harness->stepSeconds(2.0);
        const sktest::PngImage freshFrom = harness->screenshot();

        startLevel(r.fromWidth, r.fromHeight);
        resizeTo(*director().view(), r.toWidth, r.toHeight);
        harness->stepSeconds(1.0);
        ASSERT_NE(runningLayer<PlayScene>(), nullptr);
        EXPECT_EQ(director().view()->shownMargin(), eng::Vec2(0, 0));
        const sktest::PngImage shot = harness->screenshot();
        ASSERT_EQ(shot.width(), r.toWidth);
        EXPECT_TRUE(shot.samePixels(freshTo));
        // And back, a second later in the same level: as the level started at the first size.
        resizeTo(*director().view(), r.fromWidth, r.fromHeight);
        harness->stepSeconds(1.0);
        EXPECT_TRUE(harness->screenshot().samePixels(freshFrom));
    }
}

TEST_F(RealSizeLevel, ALevelMadeJustBeforeTheSizeChangedComesOnLaidOutForTheNewSize) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(width);
        startLevel(width, height);
        const sktest::PngImage fresh = harness->screenshot();

        // The level is made at the old size; the size changes before it comes on.
        boot(800, 480);
        harness->step(200);
        eng::Random::seed(22);
        director().replaceStack({LevelScene::createScene(), PlayScene::createScene(1)});
        resizeTo(*director().view(), width, height);
        harness->stepSeconds(3.0);
        ASSERT_NE(runningLayer<PlayScene>(), nullptr);
        EXPECT_EQ(director().view()->shownMargin(), eng::Vec2(0, 0));
        EXPECT_TRUE(harness->screenshot().samePixels(fresh));
    }
}

// What moves toward a place of the layout when the size changes on its way: the pause box sliding
// in, the result box sliding in, the intro text crossing the screen. Each is started, the size
// changed part way, and the picture at the end of the move compared with a start at the new size
// that ran the same frames.
struct OnItsWay {
    const char* what;
    // Starts the movement in a level that has run its intro (or, for the intro, that has just come on).
    std::function<void(PlayScene&)> start;
    int framesBefore, framesAfter;
    bool duringTheIntro;
};

class RealSizeMoving : public RealSizeLevel {
protected:
    // As startLevel, but only until the level has come on, its intro under way.
    void enterLevel(int width, int height) {
        boot(width, height);
        harness->step(200);
        eng::Random::seed(22);
        director().replaceStack({LevelScene::createScene(), PlayScene::createScene(1)});
        harness->step(2);
        ASSERT_NE(runningLayer<PlayScene>(), nullptr);
        ASSERT_NE(runningLayer<PlayScene>()->getChildByName("TEXT_INTRO"), nullptr);
    }
    void begin(const OnItsWay& c, int width, int height) {
        if (c.duringTheIntro) {
            enterLevel(width, height);
        } else {
            startLevel(width, height);
        }
        c.start(*runningLayer<PlayScene>());
    }
};

TEST_F(RealSizeMoving, WhatIsOnItsWayWhenTheSizeChangesEndsWhereAStartAtTheNewSizePutsIt) {
    const OnItsWay cases[] = {
        {"pause box", [](PlayScene& play) { play.pauseGame(); }, 12, 24, false},
        {"result box", [](PlayScene& play) { play.gameOver(true); }, 12, 24, false},
        // Changed during its first move, compared across the middle in its second.
        {"intro text", [](PlayScene&) {}, 15, 45, true},
    };
    for (const OnItsWay& c : cases) {
        for (const Resize& r :
             {Resize{800, 480, 1280, 720}, Resize{800, 480, 2400, 1080}, Resize{2400, 1080, 800, 480}}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << r.fromWidth << " to " << r.toWidth);
            begin(c, r.toWidth, r.toHeight);
            harness->step(c.framesBefore + c.framesAfter);
            const sktest::PngImage fresh = harness->screenshot();

            begin(c, r.fromWidth, r.fromHeight);
            harness->step(c.framesBefore);
            resizeTo(*director().view(), r.toWidth, r.toHeight);
            harness->step();
            const sktest::PngImage onItsWay = harness->screenshot();
            EXPECT_FALSE(onItsWay.samePixels(fresh)) << "nothing jumps to its end at once";
            harness->step(c.framesAfter - 1);
            EXPECT_TRUE(harness->screenshot().samePixels(fresh));
        }
    }
}

TEST_F(RealSizeMoving, ThePauseBoxSlidingAwayGoesOnAboveTheNewScreen) {
    startLevel(800, 480);
    PlayScene* play = runningLayer<PlayScene>();
    play->pauseGame();
    harness->stepSeconds(1.0);
    play->resumeGame();
    auto* pause = dynamic_cast<PauseDialog*>(play->getChildByName("PAUSE"));
    pause->closeDialog();
    harness->step(12);
    const eng::Node* box = pause->getChildByName("BOX");
    const eng::Vec2 before = box->position();
    resizeTo(*director().view(), 1280, 720);
    harness->step();
    const eng::Size visible = director().visibleSize();
    EXPECT_EQ(pause->contentSize(), visible);
    EXPECT_TRUE(pause->isVisible()) << "still on its way";
    EXPECT_LT((box->position() - before).length(), 40) << "from where it was";
    harness->step(17);
    EXPECT_EQ(box->position(), eng::Vec2(visible.width / 2, visible.height + 400));
    EXPECT_FALSE(pause->isVisible());
}

}  // namespace
