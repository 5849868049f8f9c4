// The pack at twice the resolution: taken on tall screens only, and then nothing but the pixels
// changes: the same log, the same sizes of every node a finger can hit, the same layout.
#include <gtest/gtest.h>

#include "SceneWalk.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Files.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "support/Harness.h"

namespace {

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
        EXPECT_NEAR(label->contentSize().height, 53, 1);
    }
}

TEST(FinePack, AWalkThroughEveryScreenLogsAndLaysOutTheSameWithEitherPack) {
    const std::set<int> levels = {2, 26};
    sktest::SceneWalk fine = sktest::SceneWalk::walk(1920, 1080, nullptr, levels, true);
    sktest::SceneWalk plain = sktest::SceneWalk::walk(1920, 1080, nullptr, levels, false);
    EXPECT_EQ(fine.log, plain.log);
    ASSERT_EQ(fine.layout.size(), plain.layout.size());
    int differing = 0;
    for (size_t i = 0; i < fine.layout.size(); ++i)
        if (fine.layout[i] != plain.layout[i] && ++differing <= 10)
            ADD_FAILURE() << fine.layout[i] << " against " << plain.layout[i];
}

}  // namespace
