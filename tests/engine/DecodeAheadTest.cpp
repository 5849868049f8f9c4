// Pictures decoded ahead on worker threads: the result taken by whoever needs it first, and a
// texture (or the one line saying why there is none) exactly as a load on the spot gives.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/MadeAhead.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/Harness.h"

namespace {

// The count is part of the value: the first making gives 41, a second would give 42. makeOnWorker
// after take must find the work done and leave the maker alone.
TEST(MadeAhead, TakenBeforeAnyWorkerBeganItIsMadeByTheTakerAndNeverAgain) {
    std::atomic<int> made{0};
    eng::MadeAhead<int> ahead([&made] { return 40 + ++made; });
    EXPECT_EQ(ahead.take(), 41);
    ahead.makeOnWorker();  // the worker reaching it late
    EXPECT_EQ(made, 1);
}

TEST(MadeAhead, TakenWhileAWorkerMakesItWaitsForThatResult) {
    std::atomic<int> made{0};
    std::promise<void> begun, release;
    std::shared_future<void> released = release.get_future().share();
    // The maker stops halfway on purpose: begun tells the test it is running, and released holds
    // it there until the taker has been seen waiting. A second making would also throw, as a
    // promise can be set just once.
    auto ahead = std::make_shared<eng::MadeAhead<int>>([&] {
        ++made;
        begun.set_value();
        released.wait();
        return 7;
    });
    std::thread worker([ahead] { ahead->makeOnWorker(); });
    begun.get_future().wait();
    // launch::async matters: a deferred task would make wait_for answer deferred, not timeout. The
    // timeout after 50 ms shows that take() neither made the value itself nor returned early.
    std::future<int> taken = std::async(std::launch::async, [ahead] { return ahead->take(); });
    EXPECT_EQ(taken.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    EXPECT_EQ(taken.get(), 7);
    worker.join();
    EXPECT_EQ(made, 1);
}

TEST(MadeAhead, DroppedBeforeItRanIsNeverMadeAndLetsGoOfWhatItHeld) {
    auto held = std::make_shared<int>(1);
    bool made = false;
    // held is captured by copy, so the maker owns one of the two references. For the count to fall
    // to 1, drop() must destroy the maker itself, not just mark it as dropped.
    eng::MadeAhead<int> ahead([held, &made] {
        made = true;
        return *held;
    });
    EXPECT_EQ(held.use_count(), 2);
    ahead.drop();
    EXPECT_EQ(held.use_count(), 1);
    ahead.makeOnWorker();
    EXPECT_FALSE(made);
}

// One picture loaded both ways. 24-bit pictures are widened on the worker, so they are here too.
struct Picture {
    const char* name;
    // Truncated is the Rgba picture cut to half its bytes; Missing is never written at all.
    enum Kind { Rgba, Rgb, Truncated, Missing } kind;
};

void writeInto(const sktest::Harness& h, const Picture& p) {
    const std::string path = h.tempDir().file(p.name);
    if (p.kind == Picture::Missing) return;
    const Uint32 format = p.kind == Picture::Rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 30, 32, format);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The colour depends on the place, so swapped channels or shifted rows would show. At
            // x = 47, y = 29 it is red 235, green 232, blue 1363 cut to 83, and alpha 208, which
            // the 24-bit format drops.
            SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(s, &pixel,
                         SDL_MapRGBA(s->format, static_cast<Uint8>(x * 5), static_cast<Uint8>(y * 8),
                                     static_cast<Uint8>(x * y), static_cast<Uint8>(255 - x)));
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    if (p.kind == Picture::Truncated) {
        std::string bytes = *eng::Files::readAll(path);
        h.tempDir().write(p.name, bytes.substr(0, bytes.size() / 2));
    }
}

struct Loaded {
    bool texture = false;
    std::vector<std::string> log;
    sktest::PngImage drawn;
};

// A null sprite leaves the scene empty, so a failed load still gives a screenshot to compare.
sktest::PngImage drawn(sktest::Harness& h, eng::Sprite* sprite) {
    eng::Scene* scene = eng::Scene::create();
    if (sprite) {
        sprite->setPosition(400, 240);
        scene->addChild(sprite);
    }
    h.runScene(scene);
    h.step();
    return h.screenshot();
}

// addImage twice (the second must say nothing more), then the picture drawn as a sprite.
Loaded load(sktest::Harness& h, const std::string& path) {
    Loaded out;
    out.texture = eng::TextureCache::instance().addImage(path) != nullptr;
    static_cast<void>(eng::TextureCache::instance().addImage(path));
    // Read before the sprite is made, so it holds just what was said up to the second addImage.
    out.log = h.logLines();
    out.drawn = drawn(h, eng::Sprite::create(path));
    return out;
}

TEST(DecodeAhead, GivesTheSameTextureOrTheSameOneLineAsALoadOnTheSpot) {
    const Picture pictures[] = {
        {"rgba.png", Picture::Rgba},
        {"rgb.png", Picture::Rgb},
        {"truncated.png", Picture::Truncated},
        {"missing.png", Picture::Missing},
    };
    sktest::Harness h;
    eng::TextureCache& cache = eng::TextureCache::instance();
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        writeInto(h, p);
        const std::string path = h.tempDir().file(p.name);
        // Clearing must forget failed pictures as well as textures: a failure is logged once, and
        // each round below expects its line again.
        cache.clear();
        h.clearLog();
        const Loaded spot = load(h, path);
        EXPECT_EQ(spot.texture, p.kind == Picture::Rgba || p.kind == Picture::Rgb);
        EXPECT_EQ(spot.log.size(), spot.texture ? 0u : 1u);
        if (p.kind == Picture::Rgb) {
            // Widened before the upload, the picture draws as SDL's upload makes it of the
            // 24-bit surface SDL_image gives.
            SDL_Surface* narrow = IMG_Load(path.c_str());
            ASSERT_NE(narrow, nullptr);
            // Were this surface 32-bit already, the comparison below would no longer test the
            // widening.
            EXPECT_EQ(narrow->format->format, SDL_PIXELFORMAT_RGB24);
            eng::Texture* asDecoded = eng::Texture::createFromSurface(narrow, "as decoded");
            SDL_FreeSurface(narrow);
            ASSERT_NE(asDecoded, nullptr);
            const sktest::PngImage reference =
                drawn(h, eng::Sprite::createWithFrame(eng::SpriteFrame::create(asDecoded, eng::Rect(0, 0, 48, 30))));
            EXPECT_TRUE(spot.drawn.samePixels(reference));
        }

        // Both timings go through the same checks: with the sleep the worker has time to finish,
        // without it load may come before, during or after its work.
        for (bool workerFirst : {true, false}) {
            SCOPED_TRACE(workerFirst ? "the worker done first" : "asked for at once");
            cache.clear();
            h.clearLog();
            cache.decodeAhead({path});
            if (workerFirst) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Nothing is said before the picture is asked for, whatever its worker found.
            EXPECT_TRUE(h.logLines().empty());
            const Loaded ahead = load(h, path);
            EXPECT_EQ(ahead.texture, spot.texture);
            EXPECT_EQ(ahead.log, spot.log);
            EXPECT_TRUE(ahead.drawn.samePixels(spot.drawn));
            // Asking for the picture takes it off the waiting list, even when it could not be
            // decoded.
            EXPECT_TRUE(cache.decodingAhead().empty());
        }
    }
}

TEST(DecodeAhead, PicturesNeverAskedForGoWithTheCache) {
    sktest::Harness h;
    writeInto(h, {"a.png", Picture::Rgba});
    writeInto(h, {"b.png", Picture::Truncated});
    eng::TextureCache& cache = eng::TextureCache::instance();
    // a.png is named twice but waits once, hence 2. The broken b.png would earn a log line if
    // asked for; clear() must let it go in silence.
    cache.decodeAhead({h.tempDir().file("a.png"), h.tempDir().file("b.png"), h.tempDir().file("a.png")});
    EXPECT_EQ(cache.decodingAhead().size(), 2u);
    cache.clear();
    EXPECT_TRUE(cache.decodingAhead().empty());
    EXPECT_TRUE(h.logLines().empty());
}

}  // namespace
