#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/GLView.h"
#include "engine/base/Files.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/Harness.h"
#include "support/PngImage.h"

namespace {

using Paint = std::function<eng::Color4(int x, int y)>;

// Writes a picture of w x h pixels whose colours come from paint.
std::string writePicture(const sktest::Harness& h, const std::string& name, int w, int hgt, const Paint& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            eng::Color4 c = paint(x, y);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::string path = h.tempDir().file(name);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

void expectColor(const sktest::PngImage& img, int x, int y, eng::Color4 want, int tolerance = 4) {
    eng::Color4 got = img.at(x, y);
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << "red at " << x << "," << y;
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << "green at " << x << "," << y;
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << "blue at " << x << "," << y;
}

constexpr eng::Color4 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

struct RenderTest : ::testing::Test {
    sktest::Harness h;
    eng::Scene* scene = eng::Scene::create();
    void SetUp() override { h.runScene(scene); }
};

}  // namespace

// The same picture whichever of SDL's renderers draws it.
class Backend : public ::testing::TestWithParam<const char*> {};

TEST_P(Backend, RotatedTintedHalfTransparentSpriteIsWhereItShouldBe) {
    eng::GLView::setRendererDriver(GetParam());
    sktest::Harness h;
    eng::GLView::setRendererDriver("");
    EXPECT_EQ(h.director().view()->renderer().backendName(), GetParam());
    eng::Scene* scene = eng::Scene::create();
    h.runScene(scene);
    // 40 x 20: left half white, right half blue.
    std::string file = writePicture(h, "two.png", 40, 20, [](int x, int) {
        return x < 20 ? eng::Color4{255, 255, 255, 255} : kBlue;
    });
    eng::Sprite* s = eng::Sprite::create(file);
    ASSERT_NE(s, nullptr);
    s->setPosition(400, 240);
    s->setRotation(90);  // clockwise: the left half ends up on top
    s->setColor({200, 100, 50});
    s->setOpacity(128);
    scene->addChild(s);
    h.step();
    sktest::PngImage img = h.screenshot();
    ASSERT_EQ(img.width(), 800);
    ASSERT_EQ(img.height(), 480);
    // Scene y 250 (upper half of the turned sprite) is view row 230.
    expectColor(img, 400, 230, {100, 50, 25, 255});
    expectColor(img, 400, 250, {0, 0, 25, 255});
    expectColor(img, 400, 215, kBlack);  // above it
    expectColor(img, 385, 240, kBlack);  // beside it: 20 wide once turned
    expectColor(img, 395, 240 - 18, {100, 50, 25, 255});
}

INSTANTIATE_TEST_SUITE_P(Renderers, Backend, ::testing::Values("opengl", "opengles2", "software"),
                         [](const auto& test) { return std::string(test.param); });

// On OpenGL the renderer hands its batches to the driver on its own path; the picture must be SDL's
// own to the byte, whatever comes between the batches (another texture, a filled rectangle, a
// picture without alpha), on the frame that builds the quads, on the frames that find them in the
// driver's buffer already, and on a frame where a few of them changed among the kept ones.
TEST(Render, OwnBatchesOnOpenGLDrawWhatSDLWouldToTheByte) {
    eng::GLView::setRendererDriver("opengl");
    sktest::Harness h;
    eng::GLView::setRendererDriver("");
    eng::Renderer& renderer = h.director().view()->renderer();
    ASSERT_TRUE(renderer.drawsBatchesItself());
    eng::Scene* scene = eng::Scene::create();
    h.runScene(scene);
    const std::string stripes = writePicture(h, "stripes.png", 37, 23, [](int x, int y) {
        return eng::Color4{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11), static_cast<uint8_t>(255 - x * 5),
                           static_cast<uint8_t>(60 + (x + y) * 4)};
    });
    const std::string solid = writePicture(h, "solid.png", 16, 16, [](int, int) { return kGreen; });
    // A picture without alpha (24-bit): SDL draws it as opaque whatever its fourth byte holds.
    const std::string plain = h.tempDir().file("plain.png");
    {
        SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 30, 18, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 30; ++x) {
                auto* p = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
                p[0] = static_cast<uint8_t>(x * 8), p[1] = static_cast<uint8_t>(200 - y * 9), p[2] = 90;
            }
        IMG_SavePNG(rgb, plain.c_str());
        SDL_FreeSurface(rgb);
    }
    std::vector<eng::Sprite*> sprites;
    for (int i = 0; i < 48; ++i) {
        const std::string& file = i % 4 == 3 ? plain : i % 3 == 2 ? solid : stripes;
        eng::Sprite* s = eng::Sprite::create(file);
        ASSERT_NE(s, nullptr);
        s->setPosition(20.5f + static_cast<float>(i * 19 % 760), 13.25f + static_cast<float>(i * 37 % 450));
        s->setRotation(static_cast<float>(i * 29));
        s->setScale(0.5f + static_cast<float>(i % 5) * 0.4f);
        s->setColor({static_cast<uint8_t>(255 - i * 3), static_cast<uint8_t>(90 + i * 4), static_cast<uint8_t>(i * 5)});
        s->setOpacity(i % 8 == 7 ? 255 : static_cast<uint8_t>(255 - i * 5));
        s->setFlippedX(i % 4 == 1);
        scene->addChild(s);
        sprites.push_back(s);
        if (i == 20) scene->addChild(eng::LayerColor::create({30, 60, 90, 100}));
    }
    auto differingPixels = [&] {
        renderer.setDrawsBatchesItself(true);
        // Built, then found in place.
        h.step();
        h.step();
        const sktest::PngImage ours = h.screenshot();
        renderer.setDrawsBatchesItself(false);
        h.step();
        const sktest::PngImage sdls = h.screenshot();
        EXPECT_EQ(ours.width(), sdls.width());
        EXPECT_EQ(ours.height(), sdls.height());
        int differing = 0, drawn = 0;
        for (int y = 0; y < std::min(ours.height(), sdls.height()); ++y)
            for (int x = 0; x < std::min(ours.width(), sdls.width()); ++x) {
                const eng::Color4 a = ours.at(x, y), b = sdls.at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
                if (a.r || a.g || a.b) ++drawn;
            }
        EXPECT_GT(drawn, 10000);
        return differing;
    };
    EXPECT_EQ(differingPixels(), 0);

    // A few quads change among kept ones: only their ranges are written again.
    renderer.setDrawsBatchesItself(true);
    h.step();
    h.step();
    sprites[5]->setPosition(300, 200);
    sprites[17]->setOpacity(40);
    sprites[30]->setColor({10, 250, 10});
    h.step();
    const sktest::PngImage changed = h.screenshot();
    renderer.setDrawsBatchesItself(false);
    h.step();
    const sktest::PngImage sdlChanged = h.screenshot();
    int differing = 0;
    for (int y = 0; y < changed.height(); ++y)
        for (int x = 0; x < changed.width(); ++x) {
            const eng::Color4 a = changed.at(x, y), b = sdlChanged.at(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, RotatedAndTrimmedFramesDrawUpright) {
    // A sheet holding a 30 x 20 picture (left half red, right half blue) stored turned 90 degrees
    // clockwise at (5, 7), so in the sheet its red half is on top, and a 10 x 10 green trimmed frame.
    std::string file = writePicture(h, "sheet.png", 64, 64, [](int x, int y) {
        if (x >= 5 && x < 25 && y >= 7 && y < 37) return y < 22 ? kRed : kBlue;
        if (x >= 40 && x < 50 && y >= 40 && y < 50) return kGreen;
        return eng::Color4{255, 255, 0, 255};
    });
    eng::Texture* sheet = eng::TextureCache::instance().addImage(file);
    ASSERT_NE(sheet, nullptr);
    auto* turned = eng::SpriteFrame::create(sheet, {5, 7, 30, 20}, true, {0, 0}, {30, 20});
    eng::Sprite* a = eng::Sprite::createWithFrame(turned);
    a->setPosition(100, 100);
    eng::Sprite* mirrored = eng::Sprite::createWithFrame(turned);
    mirrored->setPosition(300, 100);
    mirrored->setFlippedX(true);
    // Trimmed: a 10 x 10 picture in a 40 x 40 original, centre offset by (10, -5).
    auto* trimmed = eng::SpriteFrame::create(sheet, {40, 40, 10, 10}, false, {10, -5}, {40, 40});
    eng::Sprite* t = eng::Sprite::createWithFrame(trimmed);
    t->setPosition(200, 200);
    EXPECT_EQ(t->contentSize(), eng::Size(40, 40));
    for (eng::Sprite* s : {a, mirrored, t}) scene->addChild(s);
    scene->addChild(eng::Sprite::createWithFrame(nullptr));  // a missing frame draws nothing
    h.step();
    sktest::PngImage img = h.screenshot();
    ASSERT_EQ(img.width(), 800);
    expectColor(img, 90, 380, kRed);
    expectColor(img, 110, 380, kBlue);
    expectColor(img, 100, 366, kBlack);  // 20 tall, so row 366 is above it
    expectColor(img, 290, 380, kBlue);
    expectColor(img, 310, 380, kRed);
    // Node origin (180, 180); the trimmed picture covers x 205..215, y 190..200 in the scene.
    expectColor(img, 210, 285, kGreen);
    expectColor(img, 200, 280, kBlack);
}

TEST_F(RenderTest, SolidSpritesColourLayersAndZOrder) {
    eng::Sprite* bar = eng::Sprite::create();
    bar->setTextureRect({0, 0, 46, 20});
    bar->setColor({255, 0, 0});
    bar->setOpacity(80);
    bar->setPosition(100, 100);
    scene->addChild(bar);
    eng::Sprite* top = eng::Sprite::create();
    top->setTextureRect({0, 0, 20, 20});
    top->setColor({0, 255, 0});
    top->setPosition(500, 100);
    eng::Sprite* below = eng::Sprite::create();
    below->setTextureRect({0, 0, 20, 20});
    below->setColor({0, 0, 255});
    below->setPosition(505, 100);
    scene->addChild(top, 2);
    scene->addChild(below, 1);
    eng::Sprite* empty = eng::Sprite::create();
    empty->setPosition(700, 100);
    scene->addChild(empty);
    h.step();
    sktest::PngImage img = h.screenshot();
    ASSERT_EQ(img.width(), 800);
    expectColor(img, 100, 380, {80, 0, 0, 255});
    expectColor(img, 502, 380, kGreen);
    expectColor(img, 512, 380, kBlue);
    expectColor(img, 700, 380, kBlack);
}

TEST(Render, ColourLayerFillsTheVisibleAreaOfAWideScreen) {
    sktest::Harness h(1920, 1080);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({0, 0, 255, 255}));
    h.runScene(scene);
    sktest::PngImage img = h.screenshot();
    ASSERT_EQ(img.width(), 1920);
    for (auto [x, y] : {std::pair{0, 0}, {1919, 0}, {0, 1079}, {1919, 1079}, {960, 540}}) expectColor(img, x, y, kBlue);
}

TEST_F(RenderTest, NothingOffScreenIsDrawn) {
    std::string file = writePicture(h, "dot.png", 8, 8, [](int, int) { return kRed; });
    for (int i = 0; i < 50; ++i) {
        eng::Sprite* s = eng::Sprite::create(file);
        s->setPosition(-100.0f - static_cast<float>(i) * 10, 240);
        scene->addChild(s);
        eng::Sprite* above = eng::Sprite::create();
        above->setTextureRect({0, 0, 8, 8});
        above->setPosition(400, 600.0f + static_cast<float>(i));
        scene->addChild(above);
    }
    eng::Sprite* on = eng::Sprite::create(file);
    on->setPosition(400, 240);
    scene->addChild(on);
    h.director().drawFrame();
    const eng::Renderer& r = h.director().view()->renderer();
    EXPECT_EQ(r.drawCalls(), 1);
    EXPECT_EQ(r.culled(), 100);
}

// On OpenGL a node's quads are kept from frame to frame; every change of what they show, the
// node's own or an ancestor's, must show in the next frame. Each step changes one thing and draws
// twice (the second frame from whatever was kept) before its pixels are looked at.
TEST_F(RenderTest, KeptQuadsFollowEveryChangeOfPlaceAndLooks) {
    // 20 x 10: left half red, right half green; and a blue picture.
    const std::string sheetFile = writePicture(h, "rg.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    const std::string blueFile = writePicture(h, "blue.png", 10, 10, [](int, int) { return kBlue; });
    eng::Texture* sheet = eng::TextureCache::instance().addImage(sheetFile);
    eng::Texture* blue = eng::TextureCache::instance().addImage(blueFile);
    ASSERT_TRUE(sheet && blue);
    eng::SpriteFrame* both = eng::SpriteFrame::create(sheet, {0, 0, 20, 10});
    // Held: the release pool frees it after the first frame.
    eng::RefPtr<eng::SpriteFrame> green(eng::SpriteFrame::create(sheet, {10, 0, 10, 10}));
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 100);
    scene->addChild(parent);
    eng::Sprite* s = eng::Sprite::createWithFrame(both);
    s->setPosition(50, 50);  // centre at scene (150, 150): screen (150, 330)
    parent->addChild(s);
    struct Probe {
        int x, y;
        eng::Color4 want;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<Probe> probes;
    };
    const std::vector<Step> steps = {
        {"as placed", [] {}, {{145, 330, kRed}, {155, 330, kGreen}}},
        {"parent moved", [&] { parent->setPosition(200, 100); }, {{245, 330, kRed}, {145, 330, kBlack}}},
        {"flipped", [&] { s->setFlippedX(true); }, {{245, 330, kGreen}, {255, 330, kRed}}},
        {"frame changed",
         [&] { s->setFrame(green.get()); },
         {{248, 330, kGreen}, {252, 330, kGreen}, {242, 330, kBlack}}},
        {"tinted",
         [&] {
             s->setColor({0, 128, 0});
         },
         {{250, 330, {0, 128, 0, 255}}}},
        {"half transparent", [&] { s->setOpacity(128); }, {{250, 330, {0, 64, 0, 255}}}},
        {"hidden", [&] { s->setVisible(false); }, {{250, 330, kBlack}}},
        {"shown", [&] { s->setVisible(true); }, {{250, 330, {0, 64, 0, 255}}}},
        {"parent see-through",
         [&] {
             parent->setCascadeOpacity(true);
             parent->setOpacity(0);
         },
         {{250, 330, kBlack}}},
        {"parent opaque, colour back",
         [&] {
             parent->setOpacity(255);
             s->setOpacity(255);
             s->setColor(eng::Color3::white());
         },
         {{250, 330, kGreen}}},
        // Clockwise a quarter turn about the parent's origin: (50, 50) becomes (50, -50).
        {"parent turned", [&] { parent->setRotation(90); }, {{250, 430, kGreen}, {250, 330, kBlack}}},
        {"parent scaled",
         [&] {
             parent->setRotation(0);
             parent->setScale(2);
         },
         {{293, 280, kGreen}, {306, 280, kGreen}, {288, 280, kBlack}, {312, 280, kBlack}}},
        {"picture changed", [&] { s->setTexture(blue); }, {{300, 280, kBlue}}},
        {"moved to another parent",
         [&] {
             eng::RefPtr<eng::Sprite> keep(s);
             s->removeFromParent(false);
             scene->addChild(s);
         },
         {{50, 430, kBlue}, {300, 280, kBlack}}},
        // As after a lost GL context: every device copy goes and is made again.
        {"pictures made again", [] { eng::TextureCache::instance().remakeAll(); }, {{50, 430, kBlue}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        h.step();
        h.director().drawFrame();
        sktest::PngImage img = h.screenshot();
        ASSERT_EQ(img.width(), 800);
        for (const Probe& p : step.probes) expectColor(img, p.x, p.y, p.want);
    }
}

TEST_F(RenderTest, MissingPictureGivesNullAndOneLogLine) {
    EXPECT_EQ(eng::Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_EQ(eng::Sprite::create("no/such/picture.png"), nullptr);
    size_t lines = 0;
    for (const std::string& l : h.logLines()) lines += l.find("no/such/picture.png") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST_F(RenderTest, APictureClaimingMorePixelsThanAllowedIsRefusedBeforeItIsDecoded) {
    // A real picture whose header then claims 16384 x 16384 pixels (a gigabyte decoded), its
    // checksum made good so that only the size is wrong.
    const Paint grey = [](int, int) { return eng::Color4{128, 128, 128, 255}; };
    const std::string path = writePicture(h, "huge.png", 4, 4, grey);
    std::string bytes = *eng::Files::readAll(path);
    for (int at : {16, 20}) {
        bytes[at] = 0;
        bytes[at + 1] = 0;
        bytes[at + 2] = 0x40;
        bytes[at + 3] = 0;
    }
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    h.tempDir().write("huge.png", bytes);
    h.clearLog();
    EXPECT_EQ(eng::Sprite::create(path), nullptr);
    EXPECT_TRUE(
        h.logContains("cannot load picture " + path + ": 16384 x 16384 pixels is more than a picture may have"));
    // A picture within the limit still loads.
    EXPECT_NE(eng::Sprite::create(writePicture(h, "fine.png", 64, 32, grey)), nullptr);
}

// Other formats SDL_image knows were decoded whole before any size was checked: a few bytes of
// header claiming 30000 x 30000 pixels took gigabytes. Only PNG is read, its size from its header.
TEST_F(RenderTest, PicturesInOtherFormatsAreRefusedBeforeAnythingIsDecoded) {
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    const std::string bmp = h.tempDir().file("bmp.png");
    ASSERT_EQ(SDL_SaveBMP(small, bmp.c_str()), 0);
    SDL_FreeSurface(small);
    const std::string png = *eng::Files::readAll(writePicture(h, "real.png", 4, 4, [](int, int) {
        return eng::Color4{128, 128, 128, 255};
    }));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"pnm.png", "P6\n30000 30000\n255\n" + std::string(64, '\x7f')},
        {"gif.png", std::string("GIF89a\x30\x75\x30\x75\x00\x00\x00", 13) + std::string(64, '\0')},
        {"jpeg.png", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) + std::string(64, '\0')},
        // A PNG's signature, but its first chunk is not the header that gives its size.
        {"headless.png", png.substr(0, 12) + "tEXt" + png.substr(16)},
    };
    h.clearLog();
    EXPECT_EQ(eng::Sprite::create(bmp), nullptr);
    EXPECT_TRUE(h.logContains("cannot load picture " + bmp + ": it is no PNG picture"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = h.tempDir().write(c.name, c.bytes);
        h.clearLog();
        EXPECT_EQ(eng::Sprite::create(path), nullptr);
        EXPECT_EQ(h.logLines(), std::vector<std::string>{"cannot load picture " + path + ": it is no PNG picture"});
    }
}
