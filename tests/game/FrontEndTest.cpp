// Start-up: the application object, the splash screen with its preloading, and the first fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "FrontEndFixture.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/TextureCache.h"
#include "game/app/SplashScreen.h"
#include "game/data/AppContent.h"
#include "game/data/DataMarine.h"
#include "game/data/Definition.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"
#include "support/TempDir.h"

// The JNI entry point is declared by hand with void pointers in place of the JNI types, so that a
// test can call it as a plain function. With extern "C" the linker matches it by name alone, so
// the name here must be exactly that of the definition.
extern "C" void Java_org_skarnox_engine_EngineLib_nativeInit(void* env, void* cls);

namespace {

using FrontEnd = FrontEndFixture;

// Each test gets a new fixture and with it a new profile directory, so the store is empty here and
// the values read below are what the start itself puts in or falls back to.
TEST_F(FrontEnd, FreshInstallStartsOnTheSplashWithDefaultsAndTheLevelOneRule) {
    boot();
    ASSERT_NE(runningLayer<SplashScreen>(), nullptr);
    EXPECT_TRUE(harness->logContains("HAS SpriteSheet"));
    EXPECT_TRUE(harness->logContains("SET STAR FOR LEVEL: 1 VALUE: 0"));

    EXPECT_TRUE(Definition::IsSound());
    EXPECT_EQ(Definition::getMoney(), 0);
    EXPECT_EQ(Definition::getCurrMarine(), 0);
    EXPECT_EQ(Definition::getRateHeath(), 1);
    EXPECT_EQ(Definition::getCurrLevel(), 1);
    EXPECT_EQ(Definition::getStarFrLevel(1), 0);
    // Neither level was played, yet level 1 reads 0 and level 2 reads -1. The 0 is the one the
    // start writes, as the log line above shows; -1 is what a level without a value reads as.
    EXPECT_EQ(Definition::getStarFrLevel(2), -1);
    // A failed size check ends the test here, before the elements are indexed.
    ASSERT_EQ(Definition::arrMarine.size(), 5u);
    EXPECT_EQ(Definition::arrMarine[0]->status, 0);
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(Definition::getUnlockMarine(i));
        EXPECT_EQ(Definition::getNumAmmo(i), 0);
        EXPECT_EQ(Definition::arrMarine[static_cast<size_t>(i)]->status, 2);
    }

    // White background, the logo in the middle and the loading animation above it at (50, 50).
    SplashScreen* splash = runningLayer<SplashScreen>();
    EXPECT_EQ(splash->color(), eng::Color3::white());
    EXPECT_EQ(splash->opacity(), 255);
    ASSERT_EQ(splash->childCount(), 2u);
    auto* logo = dynamic_cast<eng::Sprite*>(splash->children()[0]);
    auto* loader = dynamic_cast<eng::Sprite*>(splash->children()[1]);
    ASSERT_TRUE(logo && loader);
    EXPECT_EQ(logo->position(), eng::Vec2(400, 240));
    EXPECT_NE(logo->texture(), nullptr);
    EXPECT_EQ(loader->position(), eng::Vec2(50, 50));
    EXPECT_EQ(loader->numberOfRunningActions(), 1u);
    // The frame must still be the first after three steps and the second 0.1 s later, which ties
    // the loading animation to its pace as well as its order.
    harness->step(3);
    EXPECT_EQ(loader->frame(), eng::SpriteFrameCache::instance().frame("loading1.png"));
    harness->stepSeconds(0.1);
    EXPECT_EQ(loader->frame(), eng::SpriteFrameCache::instance().frame("loading2.png"));

    // As the splash gives way to the main menu every sound effect is decoded, ready for its first
    // play, and the main menu has taken every picture the start decoded ahead for it; the level
    // selection's and the levels' wait, decoded, for their screens.
    harness->stepSeconds(1.9);
    // Three steps, 0.1 s and 1.9 s make just over the two seconds the splash lasts, so this point
    // lies at the start of the half-second fade, with the main menu built but not yet running
    // alone.
    ASSERT_TRUE(director().isInTransition());
    std::vector<std::string> cached = eng::AudioPlayer::instance().cachedEffects();
    for (size_t i = 0; i < SoundGame::kEffectCount; ++i)
        EXPECT_NE(std::find(cached.begin(), cached.end(), SoundGame::effectFile(i)), cached.end())
            << SoundGame::effectFile(i);
    // The order in which pictures wait is not part of the check, hence the sort. The expected list
    // has to be written in sorted order too, so a picture that gets another name may have to move
    // within it.
    std::vector<std::string> waiting = eng::TextureCache::instance().decodingAhead();
    std::sort(waiting.begin(), waiting.end());
    EXPECT_EQ(waiting, (std::vector<std::string>{LevelScene::kBackground, LevelScene::kLevelButton,
                                                 AppContent::kHurtVignette, PlayScene::kTilesPicture}));
    // Building both scenes makes them take the pictures that waited for them. The list must then
    // be empty: a picture decoded ahead that no screen takes would stay in it.
    director().replaceStack({LevelScene::createScene(), PlayScene::createScene(1)});
    harness->step(2);
    EXPECT_EQ(eng::TextureCache::instance().decodingAhead(), std::vector<std::string>{});
}

TEST_F(FrontEnd, TheNineNamedAnimationsAreRegisteredWithTheirFramesAndDelays) {
    boot();
    struct Expected {
        const char* name;
        size_t frames;
        double delay;
        const char* firstFrame;
        const char* lastFrame;
    };
    // Frame names are a prefix and a number with nothing between them: ex110.png is number 10 of
    // the series ex1, and ex214.png number 14 of ex2. The coins count from 0, so their five frames
    // end at coin4.png, while the other series count from 1 and end at their frame count.
    const Expected table[] = {
        {"AE_GUN", 7, 0.1, "exgun1.png", "exgun7.png"},
        {"AG_GOLD", 20, 0.1, "y1.png", "y20.png"},
        {"AE_BOX", 14, 0.1, "exbox1.png", "exbox14.png"},
        {"AE_TWINKLE", 20, 0.1, "twinkle1.png", "twinkle20.png"},
        {"AE_EX1", 10, 0.1, "ex11.png", "ex110.png"},
        {"AE_EX2", 14, 0.1, "ex21.png", "ex214.png"},
        {"AE_EX3", 7, 0.1, "ex31.png", "ex37.png"},
        {"AE_TWINKLE_SMALL", 15, 0.1, "twinkles1.png", "twinkles15.png"},
        {"AC_COIN", 5, 0.2, "coin0.png", "coin4.png"},
    };
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        eng::Animation* animation = eng::AnimationCache::instance().animation(e.name);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->frameCount(), e.frames);
        EXPECT_DOUBLE_EQ(animation->delayPerFrame(), e.delay);
        EXPECT_EQ(animation->loops(), 1u);
        EXPECT_FALSE(animation->restoresOriginalFrame());
        // Without this check a frame missing from both the animation and the cache would compare
        // equal below, null against null.
        ASSERT_NE(frames.frame(e.firstFrame), nullptr);
        EXPECT_EQ(animation->frame(0), frames.frame(e.firstFrame));
        EXPECT_EQ(animation->frame(e.frames - 1), frames.frame(e.lastFrame));
    }
}

// The steps close in on both limits: at 2.0 s the splash still runs, one step later the fade has
// begun, 0.45 s into it the fade goes on, and at 0.55 s it is over.
TEST_F(FrontEnd, TheMainMenuComesTwoSecondsAfterTheSplashThroughAHalfSecondFade) {
    boot();
    eng::Scene* splash = director().runningScene();
    harness->stepSeconds(2.0);
    EXPECT_EQ(director().runningScene(), splash);
    harness->step(1);
    ASSERT_TRUE(director().isInTransition());
    harness->stepSeconds(0.45);
    EXPECT_TRUE(director().isInTransition());
    harness->stepSeconds(0.1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
    // One scene on the stack means that the menu took the place of the splash and was not pushed
    // on top of it.
    EXPECT_EQ(director().sceneCount(), 1u);
}

TEST_F(FrontEnd, LaunchSetsTheDisplayForTheScreenAndLogsTheScale) {
    struct Case {
        int width, height;
        float visibleWidth;
        const char* line;
    };
    // The visible height stays 480 and the width follows the shape of the screen: 1920 x 1080
    // gives 480 * 1920 / 1080 = 853.3, rounded up to 854, and 1024 x 768 gives 640. The X scale is
    // that width over 800, so 854 / 800 = 1.0675 and 640 / 800 = 0.8.
    const Case cases[] = {
        {800, 480, 800, "WIDTH 800.000000 SCALE: X 1.000000 || HEIGHT 480.000000 SCALE Y 0.000000"},
        {1920, 1080, 854, "WIDTH 854.000000 SCALE: X 1.067500 || HEIGHT 480.000000 SCALE Y 0.000000"},
        {1024, 768, 640, "WIDTH 640.000000 SCALE: X 0.800000 || HEIGHT 480.000000 SCALE Y 0.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // prepare() and launch() are called apart, and not through boot(), because the view has to
        // be noted between them to show that the launch keeps it.
        prepare(c.width, c.height);
        eng::GLView* view = director().view();
        launch();
        // The view the platform made is kept, not replaced by a new window.
        EXPECT_EQ(director().view(), view);
        EXPECT_EQ(view->title(), "test");
        EXPECT_TRUE(harness->logContains(c.line));
        EXPECT_EQ(director().visibleSize(), eng::Size(c.visibleWidth, 480));
        EXPECT_FLOAT_EQ(Definition::scaleX, c.visibleWidth / 800);
        EXPECT_DOUBLE_EQ(director().frameInterval(), 1.0 / 60);
    }
    const eng::GLContextAttributes& gl = eng::GLView::contextAttributes();
    EXPECT_EQ(gl.red + gl.green + gl.blue + gl.alpha, 32);
    EXPECT_EQ(gl.depth, 24);
    EXPECT_EQ(gl.stencil, 8);
}

// The splash has used 1.0 s when the game goes to the background. After the return 0.9 s more
// makes 1.9 s, still the splash, and another 0.2 s makes 2.1 s, inside the fade. Had the 5 s in
// the background counted, the fade would have come at once.
TEST_F(FrontEnd, BackgroundStopsTheFrameLoopAndForegroundGoesOnWhereItStopped) {
    boot();
    eng::Application* application = eng::Application::instance();
    harness->stepSeconds(1.0);
    eng::Scene* splash = director().runningScene();
    uint64_t frames = director().frameCount();
    application->enterBackground();
    harness->stepSeconds(5.0);
    EXPECT_EQ(director().frameCount(), frames);
    EXPECT_EQ(director().runningScene(), splash);
    application->enterForeground();
    harness->stepSeconds(0.9);
    EXPECT_EQ(director().runningScene(), splash);
    harness->stepSeconds(0.2);
    EXPECT_TRUE(director().isInTransition());
}

TEST_F(FrontEnd, SoundOffInTheProfileStopsTheMusicAtTheSplash) {
    prepare();
    // The setting has to be written after prepare(), which opens the store on the profile, and
    // before launch(), which reads it.
    Definition::setSound(false);
    launch();
    EXPECT_FALSE(SoundGame::isSound);
    EXPECT_FALSE(eng::AudioPlayer::instance().isBackgroundMusicPlaying());

    // Booting again closes the store and opens the same profile file, so the value now comes from
    // disk and not from memory. The same holds for the setting turned on below.
    boot();
    EXPECT_FALSE(SoundGame::isSound);
    Definition::setSound(true);
    boot();
    EXPECT_TRUE(SoundGame::isSound);
    EXPECT_EQ(eng::AudioPlayer::instance().backgroundMusicFile(), "resources/sound/bg.mp3");
    // A machine without a sound device still records which music was asked for, but cannot play
    // it, so playing is checked just where there is a device.
    if (eng::AudioPlayer::instance().hasDevice()) {
        EXPECT_TRUE(eng::AudioPlayer::instance().isBackgroundMusicPlaying());
    }
}

TEST_F(FrontEnd, ADamagedPictureAndEffectOfTheStartAreEachReportedOnceWhereTheyAreLoaded) {
    // Decoded on worker threads, they are still reported on the main thread: the picture where the
    // splash loads its atlas, the effect before the main menu is set up.
    sktest::TempDir copy;
    // The damage is done to a copy, so the real content that other tests use stays whole.
    std::filesystem::copy(SKARNOX_CONTENT_DIR, copy.path(), std::filesystem::copy_options::recursive);
    const std::string picture = "resources/texture/texture.png";
    const std::string effect = SoundGame::kClickFile;
    // The picture keeps its first 5000 bytes and loses the rest; the effect becomes 3000 equal
    // bytes, which no decoder takes for a sound.
    copy.write(picture, eng::Files::readAll(copy.file(picture))->substr(0, 5000));
    copy.write(effect, std::string(3000, '\x5a'));
    prepare();
    // The root changes before launch(), which starts the decoding, so the start reads from the
    // copy. Effects held from earlier starts in this process are dropped, so that the damaged one
    // is decoded anew.
    eng::Files::setContentRoot(copy.path());
    eng::AudioPlayer::instance().unloadAllEffects();
    launch();
    harness->stepSeconds(2.6);
    ASSERT_NE(runningLayer<MainScene>(), nullptr);

    const std::vector<std::string>& lines = harness->logLines();
    // Gives the place of the first line that holds the text, or end() when none does, so that
    // comparing two places compares the order in which the lines were logged.
    auto first = [&lines](const std::string& part) {
        return std::find_if(lines.begin(), lines.end(),
                            [&part](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    auto count = [&lines](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&part](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("cannot load picture " + picture + ": "), 1);
    EXPECT_EQ(count("Audio: cannot load sound " + copy.file(effect) + " (not a sound it can decode: "), 1);
    EXPECT_LT(first("cannot load picture " + picture), first("NOT SpriteSheet"));
    EXPECT_LT(first("NOT SpriteSheet"), first("Audio: cannot load sound"));
    // The main menu's buttons come from the broken atlas: their missing frames are said after.
    EXPECT_LT(first("Audio: cannot load sound"), first("SPRITE FRAME NOT FOUND: btnPlay.png"));
    // The content root belongs to the process and not to this test, so it is put back before the
    // copy goes away with the end of the scope.
    eng::Files::setContentRoot(SKARNOX_CONTENT_DIR);
}

// This test uses no fixture: the hook itself has to make the application, so none may exist when
// it starts.
TEST(StartHook, LogsItsNameUnderMainAndCreatesTheApplication) {
    std::vector<std::pair<std::string, std::string>> lines;
    eng::PlatformLog::setSink([&](const std::string& tag, const std::string& text) { lines.emplace_back(tag, text); });
    ASSERT_EQ(eng::Application::instance(), nullptr);
    Java_org_skarnox_engine_EngineLib_nativeInit(nullptr, nullptr);
    // The sink writes into a local vector by reference, so it must be taken out before that vector
    // is gone. Taking it out here also keeps the second call below out of the lines.
    eng::PlatformLog::setSink({});
    eng::Application* created = eng::Application::instance();
    ASSERT_NE(created, nullptr);
    // typeid on the object compares the exact class, where a dynamic_cast would also accept a
    // class derived from it.
    EXPECT_TRUE(typeid(*created) == typeid(GameApp));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "main");
    EXPECT_EQ(lines[0].second, "Java_org_skarnox_engine_EngineLib_nativeInit");
    // The activity made again in the same process calls it again: the first application stays.
    Java_org_skarnox_engine_EngineLib_nativeInit(nullptr, nullptr);
    EXPECT_EQ(eng::Application::instance(), created);
    // The hook hands the application to no owner, so the test deletes it and leaves the process as
    // it found it.
    delete created;
}

}  // namespace
