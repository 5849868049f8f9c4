// The pack at twice the resolution: taken on tall screens only, and then nothing but the pixels
// changes: the same log, the same sizes of every node a finger can hit, the same layout.
#include <gtest/gtest.h>

#include <memory>

#include "SceneWalk.h"
#include "engine/app/GLView.h"
#include "engine/atlas/AtlasData.h"
#include "engine/atlas/PlistAtlasReader.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Files.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/PackSwitch.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Button.h"
#include "support/Harness.h"

namespace {

// Heights of 768 and 1080 lie on either side of the limit. On the larger screens the background
// texture is 1600 pixels wide with a scale of 2, yet the sprite made from it still measures 800 x
// 480, as on the small ones.
TEST(FinePack, IsTakenFrom960PixelsOfHeightAndDrawsAtTheSameSizes) {
    struct Row {
        int width, height;
        float scale;
    };
    for (Row row : {Row{800, 480, 1}, Row{1024, 768, 1}, Row{1920, 1080, 2}, Row{2400, 1080, 2}}) {
        SCOPED_TRACE(row.height);
        sktest::Harness h(row.width, row.height);
        eng::Texture* background = eng::TextureCache::instance().addImage("resources/bg/bgmenu.png");
        ASSERT_TRUE(background);
        EXPECT_FLOAT_EQ(background->scale(), row.scale);
        EXPECT_EQ(background->width(), static_cast<int>(800 * row.scale));
        eng::Sprite* picture = eng::Sprite::create("resources/bg/bgmenu.png");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->contentSize(), eng::Size(800, 480));

        ASSERT_TRUE(eng::SpriteFrameCache::instance().addAtlas("resources/texture/texture.plist"));
        eng::SpriteFrame* pause = eng::SpriteFrameCache::instance().frame("btnPause.png");
        ASSERT_TRUE(pause);
        EXPECT_FLOAT_EQ(pause->texture()->scale(), row.scale);
        EXPECT_EQ(pause->originalSize(), eng::Size(44, 44));

        eng::Label* label = eng::Label::create("LV.05", "resources/font/fontText.fnt");
        ASSERT_TRUE(label);
        // One unit of tolerance, because a label's height follows the rounding in its font and
        // that can differ slightly between the packs.
        EXPECT_NEAR(label->contentSize().height, 53, 1);
    }
}

TEST(FinePack, AWalkThroughEveryScreenLogsAndLaysOutTheSameWithEitherPack) {
    // These come on top of level one, which the walk plays whatever the set holds.
    const std::set<int> levels = {2, 26};
    // Both walks use the same screen size and levels; the last argument is the only difference, so
    // any deviation comes from the pack.
    sktest::SceneWalk fine = sktest::SceneWalk::walk(1920, 1080, nullptr, levels, true);
    sktest::SceneWalk plain = sktest::SceneWalk::walk(1920, 1080, nullptr, levels, false);
    EXPECT_EQ(fine.log, plain.log);
    // The loop below reads both lists at the same index, so unequal lengths have to end the test
    // here.
    ASSERT_EQ(fine.layout.size(), plain.layout.size());
    // Goes up only for entries that differ, since the comparison stands before the increment. The
    // first ten are reported, which is enough to fail the test without flooding its output when
    // one early difference shifts all the rest.
    int differing = 0;
    for (size_t i = 0; i < fine.layout.size(); ++i)
        if (fine.layout[i] != plain.layout[i] && ++differing <= 10)
            ADD_FAILURE() << fine.layout[i] << " against " << plain.layout[i];
}

// What a screen holds of every kind of picture: a whole picture, frames of an atlas (rotated and
// trimmed ones among them), a button made from a picture file, a label and a map.
void showEveryKindOfPicture(sktest::Harness& h) {
    // The assertions in this helper return from the helper alone: after a failed one runScene() is
    // not reached, and the calling test carries on.
    eng::Scene* scene = eng::Scene::create();
    eng::TileMap* map = eng::TileMap::create("resources/tileset/map1.tmx");
    ASSERT_TRUE(map);
    scene->addChild(map);
    eng::Sprite* logo = eng::Sprite::create("logo.png");
    ASSERT_TRUE(logo);
    logo->setPosition(200, 380);
    scene->addChild(logo);
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addAtlas("resources/texture/texture.plist"));
    eng::AtlasData atlas;
    ASSERT_TRUE(eng::PlistAtlasReader::load("resources/texture/texture.plist", atlas));
    for (size_t i = 0; i < atlas.frames.size() && i < 48; ++i) {
        eng::Sprite* sprite =
            eng::Sprite::createWithFrame(eng::SpriteFrameCache::instance().frame(atlas.frames[i].name));
        // Twelve frames to a row, 70 units apart: frame 13 falls in column 1 of row 1, at 110,
        // 110. The row relies on i / 12 being a whole-number division before the cast.
        sprite->setPosition(40 + static_cast<float>(i % 12) * 70, 40 + static_cast<float>(i / 12) * 70);
        scene->addChild(sprite);
    }
    eng::Button* button = eng::Button::create("resources/img/btnLevel.png");
    ASSERT_TRUE(button);
    button->setPosition(700, 380);
    scene->addChild(button);
    eng::Label* label = eng::Label::create("LV.05 SCORE 1234", "resources/font/fontText.fnt");
    ASSERT_TRUE(label);
    label->setPosition(450, 440);
    scene->addChild(label);
    h.runScene(scene);
}

// For each renderer and each direction the same scene is drawn twice: once in a harness that had
// the wanted pack before anything was loaded, and once in a harness that loaded the other pack and
// then switched. Both pictures must agree in every pixel.
TEST(FinePack, ASwitchOfPackWhileEverythingIsShownDrawsAsAStartWithTheNewPack) {
    // A renderer that keeps its quads between frames (OpenGL) and one that does not.
    for (bool software : {false, true}) {
        SCOPED_TRACE(software);
        // Chosen before either harness is built, so that both pictures compared below come from
        // the same renderer.
        eng::GLView::setSoftwareRenderer(software);
        for (bool toFine : {true, false}) {
            SCOPED_TRACE(toFine);
            // Declared outside the inner block so that the picture outlives the first harness,
            // which is gone before the second one is built.
            sktest::PngImage fresh;
            {
                sktest::Harness h(1920, 1080);
                eng::PackSwitch::useFinePack(toFine);
                showEveryKindOfPicture(h);
                h.step();
                fresh = h.screenshot();
            }
            sktest::Harness h(1920, 1080);
            eng::PackSwitch::useFinePack(!toFine);
            showEveryKindOfPicture(h);
            h.step();
            const sktest::PngImage before = h.screenshot();
            // The two packs have to look different here, or the comparison at the end would also
            // pass if the switch did nothing.
            EXPECT_FALSE(before.samePixels(fresh));
            h.step();
            // The call returns true only when it changes the pack, so the same request repeated at
            // once has to return false.
            ASSERT_TRUE(eng::PackSwitch::useFinePack(toFine));
            EXPECT_FALSE(eng::PackSwitch::useFinePack(toFine)) << "in use already";
            EXPECT_EQ(eng::Files::usingFinePack(), toFine);
            // A single step is all the engine gets to replace what it shows; quads or textures
            // kept from the old pack would turn up in the next screenshot.
            h.step();
            EXPECT_TRUE(h.screenshot().samePixels(fresh));
        }
        // The choice of renderer is static and outlasts the harness, so it is put back for
        // whatever test runs next.
        eng::GLView::setSoftwareRenderer(false);
    }
}

}  // namespace
