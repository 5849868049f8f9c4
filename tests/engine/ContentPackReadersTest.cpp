// The engine's readers on the content pack the game ships: every atlas, map and font opens fully.
#include <gtest/gtest.h>

#include <string>

#include "engine/atlas/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "support/Harness.h"

TEST(ContentPackReaders, AtlasesMapsAndFontsOpenWithoutComplaint) {
    sktest::Harness harness;
    auto& frames = eng::SpriteFrameCache::instance();
    for (const char* atlas :
         {"resources/texture/effects.plist", "resources/texture/texture.plist", "resources/texture/npcs.plist"}) {
        SCOPED_TRACE(atlas);
        EXPECT_TRUE(frames.addAtlas(atlas));
        EXPECT_TRUE(frames.isAtlasLoaded(atlas));
    }
    for (const char* name : {"title.png", "btnPlay.png", "btnPlay2.png", "loading1.png", "coin0.png", "ex110.png"})
        EXPECT_TRUE(frames.hasFrame(name)) << name;

    // Opens map1.tmx to map26.tmx, so a gap in the numbering fails here.
    for (int level = 1; level <= 26; ++level) {
        SCOPED_TRACE(level);
        eng::TileMap* map = eng::TileMap::create("resources/tileset/map" + std::to_string(level) + ".tmx");
        // ASSERT leaves the whole test at the first map that does not open, so later maps and the
        // fonts go untried. The EXPECT checks after it let the loop go on.
        ASSERT_NE(map, nullptr);
        EXPECT_GT(map->mapSize().width, 0);
        for (const char* group : {"rects", "gift", "mission"}) EXPECT_NE(map->objectGroup(group), nullptr) << group;
        EXPECT_FALSE(map->data().layers.empty());
    }

    for (const char* font :
         {"resources/font/fontText.fnt", "resources/font/fontScore.fnt", "resources/font/fontAmmo.fnt"}) {
        SCOPED_TRACE(font);
        eng::Label* label = eng::Label::create("0123", font);
        ASSERT_NE(label, nullptr);
        // A positive width shows that the digits were laid out with this font, not only that a
        // label came back.
        EXPECT_GT(label->contentSize().width, 0);
    }
    // A reader can return a usable object and still have complained, so each logged line becomes a
    // failure of its own, with its text.
    for (const auto& line : harness.logLines()) ADD_FAILURE() << "unexpected log line: " << line;
}
