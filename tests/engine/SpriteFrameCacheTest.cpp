/*
 * Builds a small sprite sheet with its plist at run time, loads it into the shared frame cache,
 * and checks the result by pixels, frame pointers and log counts. The atlas helper writes the
 * picture and the plist into the harness's temporary folder; a test adds the atlas to the cache,
 * then draws frames or plays them as an animation. Stepping the harness moves game time by 1/60 s
 * a frame, which makes the animation's switches and its end exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestPicture.h"
#include "engine/actions/ActionManager.h"
#include "engine/atlas/Animate.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "support/Harness.h"
#include "support/PngImage.h"

using eng::Color4;
using eng::SpriteFrameCache;

namespace {

constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kGreen{0, 255, 0, 255};
constexpr Color4 kBlack{0, 0, 0, 255};

// Builds one frame's entry in the plist. The rect and size are passed as ready-made text in the
// plist's brace notation and go in unescaped; the offset is fixed at zero, so the frames are
// untrimmed.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated, const std::string& size) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><" + (rotated ? "true" : "false") +
           "/><key>sourceSize</key><string>" + size + "</string></dict>\n";
}

// A 64 x 64 sheet holding the same 20 x 10 picture (left half red, right half blue) twice: upright
// at (0, 0), and turned 90 degrees clockwise at (30, 5), where it is 10 wide and 20 tall with the
// red half on top. Plus one green 4 x 4 frame per animation step.
struct Atlas {
    sktest::Harness harness;
    std::string plist;

    Atlas() {
        const auto& dir = harness.tempDir();
        // The rectangles must match the plist entries built below; a change on one side alone
        // would make the pixel checks fail.
        writePicture(dir.file("sheet.png"), 64, 64,
                     {{0, 0, 10, 10, kRed},
                      {10, 0, 10, 10, kBlue},
                      {30, 5, 10, 10, kRed},
                      {30, 15, 10, 10, kBlue},
                      {0, 40, 4, 4, kGreen},
                      {8, 40, 4, 4, kGreen},
                      {16, 40, 4, 4, kGreen}});
        // The turned frame is listed as 20 by 10, its upright size, although it takes up 10 by 20
        // on the sheet. The rotated flag tells the reader to swap the two.
        std::string frames = frameEntry("upright.png", "{{0,0},{20,10}}", false, "{20,10}") +
                             frameEntry("turned.png", "{{30,5},{20,10}}", true, "{20,10}");
        // Step i starts at x = 8 * (i - 1), so 0, 8 and 16, where the green squares were drawn.
        for (int i = 1; i <= 3; ++i)
            frames += frameEntry("step" + std::to_string(i) + ".png",
                                 "{{" + std::to_string(8 * (i - 1)) + ",40},{4,4}}", false, "{4,4}");
        plist = dir.write("sheet.plist",
                          "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
                              "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                              "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    }

    // Draws one sprite of the frame at the centre, 4 times as large, and reads the screen back.
    sktest::PngImage show(eng::SpriteFrame* frame) {
        eng::Scene* scene = eng::Scene::create();
        eng::Sprite* sprite = eng::Sprite::createWithFrame(frame);
        sprite->setPosition(400, 240);
        sprite->setScale(4);
        scene->addChild(sprite);
        harness.runScene(scene);
        harness.step();
        sktest::PngImage shot = harness.screenshot();
        // The fatal ASSERT macros need a void function, so this only records the failure. Callers
        // that go on to read pixels can check the width again.
        EXPECT_EQ(shot.width(), 800) << "no screenshot";
        return shot;
    }
};

}  // namespace

TEST(SpriteFrameCache, RotatedFrameDrawsUpright) {
    Atlas atlas;
    auto& cache = SpriteFrameCache::instance();
    // The cache is one shared instance, so what a test adds is not confined to a local object.
    ASSERT_TRUE(cache.addAtlas(atlas.plist));
    EXPECT_TRUE(cache.isAtlasLoaded(atlas.plist));
    for (const char* name : {"upright.png", "turned.png"}) {
        SCOPED_TRACE(name);
        eng::SpriteFrame* frame = cache.frame(name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->originalSize(), eng::Size(20, 10));
        sktest::PngImage shot = atlas.show(frame);
        ASSERT_EQ(shot.width(), 800);
        // 80 x 40 on screen around (400, 240): red on the left, blue on the right.
        // Each half checked near its top and bottom: a picture drawn as stored would split there.
        for (int y : {226, 254}) {
            EXPECT_EQ(shot.at(370, y), kRed) << y;
            EXPECT_EQ(shot.at(430, y), kBlue) << y;
        }
        // Drawn as stored, the turned frame would be 40 by 80 and cover y 200 to 280, so this
        // point and the next would be coloured.
        EXPECT_EQ(shot.at(400, 205), kBlack);  // nothing above or below the picture
        EXPECT_EQ(shot.at(400, 275), kBlack);
        EXPECT_EQ(shot.at(355, 240), kBlack);
        EXPECT_EQ(shot.at(445, 240), kBlack);
    }
}

TEST(SpriteFrameCache, UnknownNameGivesTheNullFrameLoggedOnce) {
    Atlas atlas;
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addAtlas(atlas.plist));
    EXPECT_EQ(cache.frame("nope.png"), nullptr);
    EXPECT_EQ(cache.frame("nope.png"), nullptr);
    EXPECT_EQ(atlas.harness.logCount("SPRITE FRAME NOT FOUND: nope.png"), 1u);
    // A sprite made from the null frame must still go through a scene and a drawn frame without
    // harm.
    sktest::PngImage shot = atlas.show(cache.frame("nope.png"));
    // Samples the whole width where an 80-pixel picture would be, and 20 pixels beyond it on both
    // sides.
    for (int x = 340; x <= 460; x += 10) EXPECT_EQ(shot.at(x, 240), kBlack);
}

TEST(SpriteFrameCache, BadAtlasesLoadNothing) {
    sktest::Harness harness;
    auto& cache = SpriteFrameCache::instance();
    std::string noFrames = harness.tempDir().write(
        "a.plist", "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>");
    // The frame entry itself is well formed and only the picture is absent. That x.png is unknown
    // afterwards shows that no frames stay registered when the texture cannot be loaded.
    std::string noPicture = harness.tempDir().write(
        "b.plist", "<plist><dict><key>frames</key><dict>" + frameEntry("x.png", "{{0,0},{2,2}}", false, "{2,2}") +
                       "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                       "<key>textureFileName</key><string>gone.png</string></dict></dict></plist>");
    EXPECT_FALSE(cache.addAtlas(noFrames));
    EXPECT_FALSE(cache.addAtlas(noPicture));
    EXPECT_FALSE(cache.addAtlas(harness.tempDir().file("missing.plist")));
    EXPECT_FALSE(cache.isAtlasLoaded(noPicture));
    EXPECT_FALSE(cache.hasFrame("x.png"));
}

TEST(Animate, FramesChangeAndEndExactlyInGameTime) {
    Atlas atlas;
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addAtlas(atlas.plist));
    auto* animation =
        eng::Animation::create({cache.frame("step1.png"), cache.frame("step2.png"), cache.frame("step3.png")}, 0.1);
    eng::AnimationCache::instance().addAnimation(animation, "STEPS");
    EXPECT_DOUBLE_EQ(animation->duration(), 0.3);

    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* sprite = eng::Sprite::createWithFrame(cache.frame("upright.png"));
    scene->addChild(sprite);
    atlas.harness.runScene(scene);
    atlas.harness.step();
    // The animation is fetched by name, so this also tests the round trip through the animation
    // cache.
    sprite->runAction(eng::Animate::create(eng::AnimationCache::instance().animation("STEPS")));
    const char* expected[] = {"step1.png", "step2.png", "step3.png"};
    for (int frame = 1; frame <= 17; ++frame) {
        atlas.harness.step();
        // Integer division: frames 1 to 5 give slot 0, 6 to 11 slot 1, 12 to 17 slot 2. The switch
        // has to come exactly on frame 6, not one later.
        int slot = frame / 6;  // 0.1 s is 6 frames
        EXPECT_EQ(sprite->frame(), cache.frame(expected[slot])) << "frame " << frame;
        EXPECT_EQ(sprite->numberOfRunningActions(), 1u) << "frame " << frame;
    }
    atlas.harness.step();  // 18 frames: 0.3 s
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->frame(), cache.frame("step3.png"));

    // Two loops take twice as long; restoring puts the earlier frame back at the end.
    animation->setLoops(2);
    animation->setRestoreOriginalFrame(true);
    // The first run ended on step3. Starting from a frame outside the animation makes the restored
    // one distinguishable from the last one played.
    sprite->setFrame(cache.frame("upright.png"));
    sprite->runAction(eng::Animate::create(animation));
    atlas.harness.step(24);
    EXPECT_EQ(sprite->frame(), cache.frame("step2.png"));  // 0.4 s: second loop, second frame
    // 24 + 11 = 35 frames, one short of the 36 that two loops of 0.3 s take, so the action must
    // still be running.
    atlas.harness.step(11);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    atlas.harness.step();
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->frame(), cache.frame("upright.png"));

    EXPECT_EQ(eng::AnimationCache::instance().animation("NOPE"), nullptr);
    // A failed lookup can be passed straight on: no animation gives no action.
    EXPECT_EQ(eng::Animate::create(nullptr), nullptr);
    EXPECT_EQ(atlas.harness.logCount("ANIMATION NOT FOUND: NOPE"), 1u);
}
