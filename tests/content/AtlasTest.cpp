/*
 * Checks the shipped sprite sheets against what the game expects of them. The atlases are loaded
 * once, on first use, and shared by the tests, which look frames up by name and measure either
 * their source size (the picture before trimming) or the pixels at their place in the sheet. The
 * first test checks that names are unique across atlases, which the lookup in the others relies
 * on. The rest compare sizes, brightness and saturation with the layouts, buttons, aliens and
 * animations that use the pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "AtlasFile.h"
#include "GameContent.h"
#include "game/data/AppContent.h"
#include "support/PngImage.h"

namespace {

// One sheet with its picture: the pack-relative path of the list, the frames read from it and the
// decoded pixels they point into.
struct LoadedAtlas {
    std::string plist;
    sktest::AtlasFile file;
    sktest::PngImage sheet;
};

// The static is filled by the first caller and lives to the end of the run, so pointers into it
// stay valid. A list that cannot be read fails the calling test and is left out, which also makes
// the count of three in the first test fail.
const std::vector<LoadedAtlas>& atlases() {
    static std::vector<LoadedAtlas> all = [] {
        std::vector<LoadedAtlas> out;
        for (const std::string& plist : sktest::GameContent::atlasFiles()) {
            std::string error;
            auto file = sktest::AtlasFile::load(sktest::GameContent::inPack(plist), error);
            EXPECT_TRUE(file) << error;
            if (!file) continue;
            LoadedAtlas a{plist, *file, {}};
            // The texture name is relative to the list's own folder. Without a slash rfind gives
            // npos, and adding 1 wraps to 0, so the folder is empty and the name is taken from the
            // pack root.
            std::string dir = plist.substr(0, plist.rfind('/') + 1);
            EXPECT_TRUE(a.sheet.load(sktest::GameContent::inPack(dir + file->textureFileName), error)) << error;
            out.push_back(std::move(a));
        }
        return out;
    }();
    return all;
}

// Where a frame's pixels sit in its sheet (rotated frames are stored a quarter turn round).
sktest::PixelRect placed(const sktest::AtlasFrame& f) {
    // The w and h of a frame are those of the upright picture: a rotated frame of 40 x 20 fills 20
    // wide and 40 high in the sheet.
    return f.rotated ? sktest::PixelRect{f.x, f.y, f.h, f.w} : sktest::PixelRect{f.x, f.y, f.w, f.h};
}

// Gives the first atlas holding the name, or two null pointers. Callers must check the frame
// before using either one.
std::pair<const LoadedAtlas*, const sktest::AtlasFrame*> find(const std::string& name) {
    for (const LoadedAtlas& a : atlases()) {
        auto it = a.file.frames.find(name);
        if (it != a.file.frames.end()) return {&a, &it->second};
    }
    return {nullptr, nullptr};
}

}  // namespace

TEST(Atlases, EveryFrameTheGameNamesIsInExactlyOneAtlas) {
    // Fatal on purpose: the code below indexes atlases()[0].
    ASSERT_EQ(atlases().size(), 3u);
    for (const std::string& name : sktest::GameContent::frameNames()) {
        int count = 0;
        for (const LoadedAtlas& a : atlases()) count += static_cast<int>(a.file.frames.count(name));
        EXPECT_EQ(count, 1) << name;
    }
    // The loading animation is shown before the other two atlases are read.
    ASSERT_EQ(atlases()[0].plist, AppContent::kEffectsAtlas);
    for (int i = AppContent::kLoading.first; i <= AppContent::kLoading.last; ++i)
        EXPECT_EQ(atlases()[0].file.frames.count(AppContent::kLoading.name(i)), 1u) << AppContent::kLoading.name(i);
    // Frames a layout names in place are looked up by name alone too: no name may mean two pictures.
    std::map<std::string, int> seen;
    // Names are already unique within one atlas's map, so a count of 2 can only come from another
    // atlas.
    for (const LoadedAtlas& a : atlases())
        for (const auto& [name, frame] : a.file.frames) EXPECT_EQ(++seen[name], 1) << name << " is in two atlases";
}

TEST(Atlases, FramesLieInsideTheirSheetAndAgreeWithTheirSourceSize) {
    int rotated = 0, trimmed = 0;
    for (const LoadedAtlas& a : atlases()) {
        EXPECT_EQ(a.file.width, a.sheet.width()) << a.plist;
        EXPECT_EQ(a.file.height, a.sheet.height()) << a.plist;
        for (const auto& [name, f] : a.file.frames) {
            sktest::PixelRect r = placed(f);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= a.sheet.width() && r.y + r.h <= a.sheet.height())
                << name << " outside " << a.plist;
            // The trimmed rectangle is measured in the upright source picture, so w and h are not
            // swapped here, unlike in the sheet check above.
            EXPECT_TRUE(f.colorX >= 0 && f.colorY >= 0 && f.colorX + f.w <= f.sourceW && f.colorY + f.h <= f.sourceH)
                << name << " trimmed rectangle outside its source size";
            EXPECT_EQ(f.colorW, f.w) << name;
            EXPECT_EQ(f.colorH, f.h) << name;
            // Offset: centre of the trimmed rectangle from the source centre, y up.
            EXPECT_DOUBLE_EQ(f.offsetX, f.colorX + f.w / 2.0 - f.sourceW / 2.0) << name;
            // For a source of 100 x 50 trimmed to 60 x 20 at (10, 5), the offset is 10 + 30 - 50 =
            // -10 across and 25 - (5 + 10) = 10 up. These are whole or half numbers, which doubles
            // hold exactly, so no tolerance is needed.
            EXPECT_DOUBLE_EQ(f.offsetY, f.sourceH / 2.0 - (f.colorY + f.h / 2.0)) << name;
            EXPECT_GT(a.sheet.coverage(r), 0.02) << name << " is blank";
            rotated += f.rotated;
            // Either side being smaller than the source counts as trimmed; a frame can count as
            // both rotated and trimmed.
            trimmed += f.w != f.sourceW || f.h != f.sourceH;
        }
    }
    // The sheets use both tricks of the format, so a loader that ignores them shows it.
    EXPECT_GT(rotated, 0);
    // Without at least one of each, the swapped sides and the offsets above would go untested.
    EXPECT_GT(trimmed, 0);
}

// Each row places a child at a point of the picture and asks for margin free on all four sides. A
// layout that moves a child needs its row changed too.
TEST(Atlases, PicturesHoldTheChildrenPlacedOnThem) {
    struct Holds {
        const char* frame;
        double x, y, margin;
    };
    // The largest reach decides: for dialogupgrade.png, 472 + 30 asks for a source at least 502
    // wide and 335 + 12 for one at least 347 high.
    const Holds table[] = {
        {"dialog.png", 160, 170, 15},       {"dialog.png", 250, 60, 30},        {"dialog.png", 70, 60, 30},
        {"dialog.png", 260, 100, 20},       {"dialog.png", 260, 40, 20},        {"dialogupgrade.png", 87, 289, 30},
        {"dialogupgrade.png", 87, 335, 12}, {"dialogupgrade.png", 472, 50, 30}, {"dialogupgrade.png", 485, 122, 8},
        {"dialogupgrade.png", 480, 252, 8}, {"dialogupgrade.png", 20, 20, 5},   {"btnPurchase1.png", 58, 22, 15},
    };
    for (const Holds& h : table) {
        auto [atlas, f] = find(h.frame);
        ASSERT_TRUE(f) << h.frame;
        EXPECT_TRUE(h.x - h.margin >= 0 && h.x + h.margin <= f->sourceW && h.y - h.margin >= 0 &&
                    h.y + h.margin <= f->sourceH)
            << h.frame << " cannot hold a child at (" << h.x << ", " << h.y << ")";
    }
    // The gun picture is centred in its frame at (38.5, 15).
    auto [ga, gunFrame] = find("frameGun.png");
    ASSERT_TRUE(gunFrame);
    EXPECT_EQ(gunFrame->sourceW, 77);
    EXPECT_EQ(gunFrame->sourceH, 30);
    // A gun no larger than 77 x 30 and centred at half of that, (38.5, 15), stays inside the frame
    // picture.
    for (int g = 1; g <= 5; ++g) {
        auto [a, gun] = find("gun" + std::to_string(g) + ".png");
        ASSERT_TRUE(gun);
        EXPECT_LE(gun->sourceW, 77);
        EXPECT_LE(gun->sourceH, 30);
    }
    // Two top-bar halves span an 800-wide screen; the hive's spark runs 80 up a 46-wide bar.
    auto [ba, bar] = find("barTop.png");
    ASSERT_TRUE(bar);
    // Each half must therefore be at least 400 wide, or a gap would show.
    EXPECT_GE(bar->sourceW * 2, 800);
    auto [ha, hole] = find("hole.png");
    ASSERT_TRUE(hole);
    EXPECT_GE(hole->sourceW, 46);
    EXPECT_GE(hole->sourceH, 80);
    // Boxes carry a 32 x 32 body.
    for (const char* box : {"box_nor_1.png", "box_nor_4.png", "box_vip_1.png", "box_vip_3.png"}) {
        auto [a, f] = find(box);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->sourceW, 32);
        EXPECT_EQ(f->sourceH, 32);
    }
}

TEST(Atlases, PressedButtonsLookPushedInAndTheDisabledArrowIsGrey) {
    const std::pair<const char*, const char*> pairs[] = {
        {"btnPlay.png", "btnPlay2.png"},     {"btnSoundOn.png", "btnSoundOn2.png"},
        {"btnResume.png", "btnResume2.png"}, {"btnPurchase1.png", "btnPurchase2.png"},
        {"arrow1.png", "arrow2.png"},        {"btnBack1.png", "btnBack2.png"},
        {"right.png", "right2.png"},         {"btnPause.png", "btnPause2.png"},
    };
    // Equal source sizes keep a button from changing size when its picture is swapped. Brightness
    // is taken over the placed rectangle, since the two pictures may lie in different sheets.
    for (auto [normal, pressed] : pairs) {
        auto [na, n] = find(normal);
        auto [pa, p] = find(pressed);
        ASSERT_TRUE(n && p) << normal;
        EXPECT_EQ(n->sourceW, p->sourceW) << normal;
        EXPECT_EQ(n->sourceH, p->sourceH) << normal;
        EXPECT_LT(pa->sheet.brightness(placed(*p)), na->sheet.brightness(placed(*n))) << pressed << " is not darker";
    }
    auto [a1, arrow] = find("arrow1.png");
    auto [a3, greyed] = find("arrow3.png");
    ASSERT_TRUE(arrow && greyed);
    // The two limits lie far apart, so a slightly faded arrow passes neither as grey nor as
    // coloured.
    EXPECT_LT(a3->sheet.saturation(placed(*greyed)), 12);
    EXPECT_GT(a1->sheet.saturation(placed(*arrow)), 60);
    // The two sound switch states are different pictures.
    auto [sa, on] = find("btnSoundOn.png");
    auto [sb, off] = find("btnSoundOff.png");
    ASSERT_TRUE(on && off);
    // The absolute difference leaves open which of the two states is the more colourful.
    EXPECT_GT(std::fabs(sa->sheet.saturation(placed(*on)) - sb->sheet.saturation(placed(*off))), 20);
}

TEST(Atlases, LargeAliensAreLargerThanSmallOnes) {
    const char* small[] = {"ad10.png", "b1.png", "as1.png", "as2.png"};
    const char* large[] = {"ad20.png", "as3.png", "as4.png", "as30.png", "as5.png", "as40.png"};
    // The large side starts above any real area, so the first frame replaces it.
    int biggestSmall = 0, smallestLarge = 1 << 30;
    for (const char* n : small) {
        auto [a, f] = find(n);
        ASSERT_TRUE(f) << n;
        biggestSmall = std::max(biggestSmall, f->sourceW * f->sourceH);
    }
    for (const char* n : large) {
        auto [a, f] = find(n);
        ASSERT_TRUE(f) << n;
        smallestLarge = std::min(smallestLarge, f->sourceW * f->sourceH);
    }
    // Compares the worst case on both sides: the smallest large alien must have over one and a
    // half times the source area of the biggest small one. If that is 1000, the smallest large one
    // needs at least 1501.
    EXPECT_GT(smallestLarge, biggestSmall * 3 / 2);
}

TEST(Atlases, EveryFrameOfAnAnimationSharesOneSourceSize) {
    // First and last number of each series, both included: coin runs from coin0.png to coin4.png.
    // A new frame added to an animation needs its range widened here to be checked.
    const std::pair<const char*, std::pair<int, int>> series[] = {
        {"exgun", {1, 7}},      {"y", {1, 20}},      {"exbox", {1, 14}},    {"twinkle", {1, 20}}, {"ex1", {1, 10}},
        {"ex2", {1, 14}},       {"ex3", {1, 7}},     {"twinkles", {1, 15}}, {"coin", {0, 4}},     {"pay", {1, 20}},
        {"electric1", {1, 13}}, {"loading", {1, 8}}, {"ad1", {0, 2}},       {"ad2", {0, 2}},      {"as3", {0, 3}},
        {"as4", {0, 3}},        {"marine1", {0, 4}}, {"marine5", {0, 4}},
    };
    // Each frame is compared with the first of its series. Trimmed sizes may differ from frame to
    // frame; a differing source size would make the picture jump as the animation plays.
    for (const auto& [prefix, range] : series) {
        auto [a0, first] = find(prefix + std::to_string(range.first) + ".png");
        ASSERT_TRUE(first) << prefix;
        for (int i = range.first + 1; i <= range.second; ++i) {
            auto [a, f] = find(prefix + std::to_string(i) + ".png");
            ASSERT_TRUE(f) << prefix << i;
            EXPECT_EQ(f->sourceW, first->sourceW) << prefix << i;
            EXPECT_EQ(f->sourceH, first->sourceH) << prefix << i;
        }
    }
}
