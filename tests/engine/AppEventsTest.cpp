// What the platform says through SDL's event queue, as a phone says it: background and foreground
// (each said twice, "will" and "did"), and a lost GL context that SDL reports as a reset.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPicture.h"
#include "engine/app/AppEvents.h"
#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "support/Harness.h"
#include "support/PngImage.h"

namespace {

class TestApp : public eng::Application {
public:
    std::vector<std::string> calls;
    bool onLaunchFinished() override {
        eng::Director::instance().runScene(eng::Scene::create());
        return true;
    }
    void onEnterBackground() override {
        calls.push_back(eng::AudioPlayer::instance().isPaused() ? "background, silent" : "background, sounding");
        eng::Director::instance().stopAnimation();
    }
    void onEnterForeground() override {
        calls.push_back(eng::AudioPlayer::instance().isPaused() ? "foreground, silent" : "foreground, sounding");
        eng::Director::instance().startAnimation();
    }
};

SDL_Event event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Through SDL's own queue, as a platform's loop sees them; what the engine left is returned.
std::vector<Uint32> deliver(const std::vector<Uint32>& types) {
    for (Uint32 type : types) {
        SDL_Event e = event(type);
        EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    std::vector<Uint32> left;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!eng::AppEvents::handle(e)) left.push_back(e.type);
    return left;
}

bool near(eng::Color4 got, eng::Color4 want) {
    return std::abs(got.r - want.r) <= 4 && std::abs(got.g - want.g) <= 4 && std::abs(got.b - want.b) <= 4;
}

constexpr eng::Color4 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kMagenta{255, 0, 255, 255},
    kBlack{0, 0, 0, 255};

}  // namespace

TEST(AppEvents, EachMoveTakesEffectOnceAndTheAppIsSilentWhileAway) {
    sktest::Harness h;
    TestApp app;
    ASSERT_TRUE(h.launch(app));
    h.step(3);

    EXPECT_TRUE(deliver({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}).empty());
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background, silent"}));
    EXPECT_TRUE(app.isInBackground());
    EXPECT_TRUE(eng::AudioPlayer::instance().isPaused());
    h.step(60);
    EXPECT_EQ(h.frame(), 3u) << "no frames in the background";

    EXPECT_TRUE(deliver({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}).empty());
    // The game's hook runs first, the sound comes back after it.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background, silent", "foreground, silent"}));
    EXPECT_FALSE(app.isInBackground());
    EXPECT_FALSE(eng::AudioPlayer::instance().isPaused());
    h.step(2);
    EXPECT_EQ(h.frame(), 5u);

    // A foreground without a background before it changes nothing; other events are the caller's.
    EXPECT_EQ(deliver({SDL_APP_DIDENTERFOREGROUND, SDL_KEYUP}), (std::vector<Uint32>{SDL_KEYUP}));
    EXPECT_EQ(app.calls.size(), 2u);
}

TEST(AppEvents, ALostContextMakesEveryTextureAgainFromTheContentAndTheNextFrameIsTheSame) {
    sktest::Harness h;
    ASSERT_EQ(h.director().view()->renderer().backendName(), "opengl") << "the GL renderer is what loses its context";
    const std::string plain = h.tempDir().file("plain.png");
    const std::string keyed = h.tempDir().file("keyed.png");
    ASSERT_TRUE(writePicture(plain, 40, 40, {{0, 0, 40, 20, kRed}, {0, 20, 40, 20, kBlue}}));
    ASSERT_TRUE(writePicture(keyed, 40, 40, {{0, 0, 40, 40, kMagenta}, {10, 10, 20, 20, kGreen}}));
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* a = eng::Sprite::create(plain);
    ASSERT_NE(a, nullptr);
    a->setPosition(100, 100);
    a->setRotation(30);
    scene->addChild(a);
    // A colour-keyed picture is a texture of its own, made again with its key.
    eng::Texture* cut = eng::TextureCache::instance().addImage(keyed, 0xff00ff);
    ASSERT_NE(cut, nullptr);
    eng::Sprite* b = eng::Sprite::create();
    ASSERT_TRUE(b->initWithTexture(cut));
    b->setPosition(300, 100);
    b->setScale(2);
    scene->addChild(b);
    h.runScene(scene);
    h.step();
    sktest::PngImage before = h.screenshot();
    ASSERT_GT(before.width(), 0);
    ASSERT_TRUE(near(before.at(300, 380), kGreen));
    ASSERT_TRUE(near(before.at(265, 415), kBlack)) << "the keyed colour is left out";

    for (Uint32 reset : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        SCOPED_TRACE(reset);
        h.clearLog();
        EXPECT_TRUE(deliver({reset}).empty());
        EXPECT_TRUE(h.logContains("textures made again after a lost GL context: 2, 0 of them could not be"));
        h.step();
        EXPECT_TRUE(h.screenshot().samePixels(before)) << "the frame after a reset draws the same picture";
    }

    // They really are read again: a picture changed in the content shows changed, one gone draws
    // nothing, with its one line, and the rest still draw.
    ASSERT_TRUE(writePicture(plain, 40, 40, {{0, 0, 40, 40, kGreen}}));
    std::filesystem::remove(keyed);
    h.clearLog();
    EXPECT_TRUE(deliver({SDL_RENDER_DEVICE_RESET}).empty());
    EXPECT_TRUE(h.logContains("textures made again after a lost GL context: 2, 1 of them could not be"));
    size_t named = 0;
    for (const std::string& line : h.logLines()) named += line.rfind("cannot load picture " + keyed + ":", 0) == 0;
    EXPECT_EQ(named, 1u);
    h.step();
    sktest::PngImage after = h.screenshot();
    EXPECT_TRUE(near(after.at(100, 380), kGreen));
    EXPECT_TRUE(near(after.at(300, 380), kBlack));
}
