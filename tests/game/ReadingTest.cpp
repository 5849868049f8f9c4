// What a player reads at a glance, measured on the real screen at the sizes phones and desktops
// have: the health bar's full and empty states, the sticks' pictures against what they capture,
// and the size of what a thumb has to hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PlayFixture.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/hud/BarTopSprite.h"
#include "game/hud/Joystick.h"

namespace {

// Judges the interface by what is really drawn: tests take screenshots, hide or change one thing,
// and compare the same pixels before and after. Places are worked out in design units, on a screen
// 480 units high, and turned into pixels through the view, so one limit serves several screen
// sizes. openScreen() must come before start(), since the level is laid out for the screen it
// starts on. Where nothing needs to be seen in pixels, the tests read the sizes of the nodes
// instead.
struct Screen {
    int width, height;
};
// Shapes from 4:3 (1024 x 768) to 20:9 (2400 x 1080), with the 5:3 of the 800 x 480 design between
// them.
const Screen kScreens[] = {{800, 480}, {1920, 1080}, {2400, 1080}, {1024, 768}};

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(const eng::Color4& c) {
    // Undoes the sRGB coding of one channel, because light adds up only in linear values: a
    // channel of 128 is about 0.22 of full light, not half.
    auto linear = [](uint8_t v) {
        double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives exactly 1; green counts most, as the eye sees it
    // brightest.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Averages luminances rather than colours, since the coded colour values are not proportional to
// light. The rectangle must not be empty, because the sum is divided by its area.
double meanLuminance(const sktest::PngImage& image, const sktest::PixelRect& r) {
    double sum = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) sum += luminance(image.at(x, y));
    return sum / (r.w * r.h);
}

// The contrast ratio of the web accessibility guidelines, the same whichever value comes first.
// Black against white gives 1.05 / 0.05 = 21, equal values give 1.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class ReadingTest : public PlayFixture {
protected:
    // The part of a node's picture between two fractions of its width and its middle half in
    // height, in screen pixels (origin top left).
    sktest::PixelRect onScreen(eng::Node* node, float fromX, float toX) const {
        // Works from the node's own size through its transforms, so scaling and place on the
        // screen are already in the result.
        const eng::Size size = node->contentSize();
        eng::GLView* view = h->director().view();
        eng::Vec2 a = view->sceneToView(node->convertToWorldSpace({size.width * fromX, size.height * 0.25f}));
        eng::Vec2 b = view->sceneToView(node->convertToWorldSpace({size.width * toX, size.height * 0.75f}));
        // The view turns y upside down, so the corners are sorted by min and max. Rounding the low
        // edge up and the high edge down keeps out pixels that lie only partly inside.
        int x0 = static_cast<int>(std::ceil(std::min(a.x, b.x))), x1 = static_cast<int>(std::floor(std::max(a.x, b.x)));
        int y0 = static_cast<int>(std::ceil(std::min(a.y, b.y))), y1 = static_cast<int>(std::floor(std::max(a.y, b.y)));
        // At least one pixel each way, so that meanLuminance() never divides by zero.
        return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    }
};

TEST_F(ReadingTest, FullAndNearlyEmptyHealthDifferByAtLeastThreeToOne) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        openScreen(screen.width, screen.height);
        ASSERT_TRUE(start(1));
        finishIntro();
        eng::Sprite* fill = _barTop->_fillHeath;
        // Where the full bar ends: its right half, which an almost empty bar leaves bare.
        const sktest::PixelRect part = onScreen(fill, 0.5f, 0.95f);
        // Full and empty are measured over the same pixels, so the difference comes from the bar
        // alone.
        const double full = meanLuminance(h->screenshot(), part);
        // Leaves 10 health: nearly empty, but still alive, as a death would end the level and
        // bring up its dialog.
        _barTop->addHeath(-(_barTop->getMaxHeath() - 10));
        ASSERT_FALSE(_barTop->isDeath());
        const double empty = meanLuminance(h->screenshot(), part);
        EXPECT_GE(contrast(full, empty), 3.0) << "full " << full << " empty " << empty;
    }
}

TEST_F(ReadingTest, KnobCoversWhatCapturesAThumbAndTheBaseShowsItsTravelAndNoMore) {
    openScreen(800, 480);
    ASSERT_TRUE(start(1));
    for (Joystick* stick : {_control, _controlFire}) {
        auto* base = static_cast<eng::Sprite*>(stick->getChildByName("bgControl"));
        ASSERT_TRUE(base && stick->_thumb);
        // Design units: the pictures' sizes are what the player sees around the centre.
        const eng::Size knob = stick->_thumb->contentSize();
        // 32 is the radius within which a touch takes hold of the knob, so the picture must be at
        // least 64 across, even on its shorter side.
        EXPECT_GE(std::min(knob.width, knob.height), 2 * 32.0f);
        const eng::Size ring = base->contentSize();
        EXPECT_GE(std::min(ring.width, ring.height), 2 * 50.0f);
        // The knob travels 50 units from the centre, so the ring is at least 100 across; the 8
        // more leave 4 on each side for its rim.
        EXPECT_LE(std::max(ring.width, ring.height), 2 * 50.0f + 8);
    }
}

TEST_F(ReadingTest, OnScreenTheKnobCoversTheCaptureCircleAndTheBaseEndsWithTheTravel) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        openScreen(screen.width, screen.height);
        ASSERT_TRUE(start(1));
        finishIntro();
        for (Joystick* stick : {_control, _controlFire}) {
            eng::Node* base = stick->getChildByName("bgControl");
            eng::GLView* view = h->director().view();
            const eng::Vec2 centre = stick->_center;
            // Frames are drawn without stepping between them: only what is hidden changes.
            const sktest::PngImage both = h->screenshot();
            // Hidden one after the other, giving three pictures: knob and base, base alone,
            // neither. What differs between two of them is what the hidden part drew.
            stick->_thumb->setVisible(false);
            const sktest::PngImage baseOnly = h->screenshot();
            base->setVisible(false);
            const sktest::PngImage none = h->screenshot();
            // Both are shown again, so the next stick is measured in a complete picture.
            stick->_thumb->setVisible(true);
            base->setVisible(true);
            // Gives the pixel at a distance and an angle from the stick's centre, with the
            // distance in design units, so the same radii serve every screen size.
            auto at = [&](double radius, double angle) {
                eng::Vec2 p = view->sceneToView({centre.x + static_cast<float>(radius * std::cos(angle)),
                                                 centre.y + static_cast<float>(radius * std::sin(angle))});
                return std::pair{static_cast<int>(p.x), static_cast<int>(p.y)};
            };
            int knobMissing = 0, travelUnshown = 0, beyond = 0;
            for (int i = 0; i < 16; ++i) {
                // Sixteen directions, 22.5 degrees apart, go once round the stick.
                const double a = i * M_PI / 8;
                auto [kx, ky] = at(31, a);
                // Just inside the capture radius of 32. The same colour with and without the knob
                // means the knob does not reach there.
                knobMissing += both.at(kx, ky) == baseOnly.at(kx, ky);
                auto [tx, ty] = at(46, a);
                // 46 lies inside the travel of 50, where hiding the base has to change the
                // picture.
                travelUnshown += baseOnly.at(tx, ty) == none.at(tx, ty);
                auto [ox, oy] = at(57, a);
                // 57 lies outside the 54 that the widest allowed ring reaches, so nothing of the
                // stick may show there.
                beyond += !(both.at(ox, oy) == none.at(ox, oy));
            }
            EXPECT_EQ(knobMissing, 0) << "the knob leaves part of the capture circle bare";
            EXPECT_EQ(travelUnshown, 0) << "the base does not reach the knob's travel";
            EXPECT_EQ(beyond, 0) << "the stick draws beyond its travel";
        }
    }
}

TEST_F(ReadingTest, ButtonsAThumbPressesAreAtLeast44UnitsAcross) {
    openScreen(800, 480);
    ASSERT_TRUE(start(1));
    eng::Node* pause = _barTop->getChildByName("MENU")->getChildByName("BTN_PAUSE");
    eng::Node* menu = play->getChildByName("MENU");
    // The result dialog and its menu are there from the start of the level, so its button can be
    // measured without ending the level.
    eng::Node* result = play->getChildByName("COMPLETED")->getChildByName("MENU")->getChildByTag(5);
    for (eng::Node* button : {pause, menu->getChildByName("LEFT_GUN"), menu->getChildByName("RIGHT_GUN"),
                              menu->getChildByName("GUIDE_BUTTON"), result}) {
        // A button that is not found under its name fails here, before its size is read.
        ASSERT_TRUE(button);
        const eng::Size size = button->contentSize();
        // The shorter side counts, as a thumb can miss across it. abs() is there because a
        // mirrored picture has a negative scale, which would make the size negative.
        EXPECT_GE(std::min(size.width, size.height) * std::abs(button->scaleX()), 44.0f) << button->name();
    }
}

}  // namespace

namespace {

// Rows of the rectangle in which the two pictures differ: the height of what was drawn in one and
// not the other.
int differingRows(const sktest::PngImage& a, const sktest::PngImage& b, const sktest::PixelRect& r) {
    int rows = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (!(a.at(x, y) == b.at(x, y))) {
                // A row counts once however many of its pixels differ, hence the break; the result
                // is a height, not an area.
                ++rows;
                break;
            }
    return rows;
}

}  // namespace

TEST_F(ReadingTest, TheResultsFiguresAreAtLeast16UnitsTall) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        openScreen(screen.width, screen.height);
        ASSERT_TRUE(start(1));
        finishIntro();
        play->gameOver(false);
        // Gives the dialog time to slide in and settle, so the two pictures differ by the figures
        // and not by movement.
        h->stepSeconds(2.5);
        eng::Node* dialog = play->getChildByName("COMPLETED");
        const sktest::PngImage shown = h->screenshot();
        for (int tag = 1; tag <= 3; ++tag) {
            auto* figure = dynamic_cast<eng::Label*>(dialog->getChildByTag(tag));
            ASSERT_TRUE(figure);
            // Only the text is emptied and no time is stepped before the next picture, so what
            // differs is the figures themselves.
            figure->setString("");
        }
        const sktest::PngImage bare = h->screenshot();
        eng::GLView* view = h->director().view();
        // Pixels per design unit, about 2.25 on a screen 1080 high.
        const float pixels = view->shownScale();
        for (int tag = 1; tag <= 3; ++tag) {
            SCOPED_TRACE(tag);
            // The 40 x 40 units above the figure's icon, where the figure stands.
            eng::Vec2 at = view->sceneToView(dialog->convertToWorldSpace(dialog->getChildByTag(tag)->position()));
            const int half = static_cast<int>(20 * pixels);
            const sktest::PixelRect column{static_cast<int>(at.x) - half, static_cast<int>(at.y) - half, 2 * half,
                                           2 * half};
            // Rows are turned back into design units: at about 2.25 pixels a unit, 16 units need
            // about 36 differing rows, at 800 x 480 just 16.
            EXPECT_GE(differingRows(shown, bare, column) / pixels, 16.0f);
        }
    }
}
