// The shop: its layout, the marine browser, and every purchase against a real settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "engine/app/GLView.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "game/data/DataMarine.h"
#include "game/data/Definition.h"
#include "game/menus/MainScene.h"
#include "game/menus/UpgradeDialog.h"

namespace {

// Plays the shop through the real main menu: open() starts the game and taps its way in, the small
// helpers read labels, icons and buttons from the node tree, and heard() tells which sounds a
// press made. The helpers look nodes up afresh on each use, because open() may run several times
// in a test and replaces menu and dialog.
class Shop : public FrontEndFixture {
protected:
    MainScene* menu = nullptr;
    UpgradeDialog* dialog = nullptr;

    // The profile is written before the game starts, as an earlier run left it.
    void open(int gold = 0, int rateHeath = 1) {
        // Gold and health rate are written at each call, even by a bare open(), which stores 0 and
        // 1. Purchased marines and ammunition are left as the profile has them; a case that needs
        // an empty profile calls freshProfile() first.
        prepare();
        Definition::setMoney(gold);
        Definition::setRateHeath(rateHeath);
        launch();
        harness->stepSeconds(2.6);
        menu = runningLayer<MainScene>();
        ASSERT_NE(menu, nullptr);
        dialog = dynamic_cast<UpgradeDialog*>(menu->getChildByName("UPGRADE_DIALOG"));
        ASSERT_NE(dialog, nullptr);
        tap(menu->getChildByName("MENU_MAIN")->getChildByTag(2));
        harness->stepSeconds(0.5);
    }
    eng::Node* box() { return dialog->getChildByName("BOX"); }
    eng::MenuItem* button(const char* name) {
        return dynamic_cast<eng::MenuItem*>(box()->getChildByName("MENU")->getChildByName(name));
    }
    // The arrows and the back button are reached by their place among MENU's children, so adding
    // or reordering items there means changing the numbers 3, 4 and 5.
    eng::MenuItem* menuChild(size_t index) {
        return dynamic_cast<eng::MenuItem*>(box()->getChildByName("MENU")->children()[index]);
    }
    eng::MenuItem* prevArrow() { return menuChild(3); }
    eng::MenuItem* nextArrow() { return menuChild(4); }
    eng::MenuItem* backButton() { return menuChild(5); }
    std::string text(eng::Node* node) {
        // dynamic_cast gives null for a null node as well as for one that is no label, so both end
        // in the fallback text and a comparison fails instead of crashing.
        auto* label = dynamic_cast<eng::Label*>(node);
        return label ? label->string() : "<none>";
    }
    std::string price(const char* name) { return text(button(name)->getChildByName("TEXT")); }
    // The caption stands below the price label.
    std::string caption(const char* name) {
        // Takes the first label with z order 0; the price label has to keep another z order, or it
        // could be taken for the caption.
        for (eng::Node* child : button(name)->children())
            if (child->localZOrder() == 0 && dynamic_cast<eng::Label*>(child)) return text(child);
        return "<none>";
    }
    std::string money() { return text(box()->getChildByName("TEXT_MONEY")); }
    std::string ammo() { return text(box()->getChildByName("TEXT_AMMO")); }
    // Lit icons of a row, counted by frame.
    int lit(const char* row, const char* frameName, int* total = nullptr) {
        // A lit icon is known by comparing its frame pointer with the cached one. total counts
        // each child with the row's name, lit or not: at health rate 3 the result is 3 and total
        // is 16.
        eng::SpriteFrame* on = eng::SpriteFrameCache::instance().frame(frameName);
        int n = 0, all = 0;
        for (eng::Node* child : box()->children()) {
            if (child->name() != row) continue;
            ++all;
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child); sprite && sprite->frame() == on) ++n;
        }
        if (total) *total = all;
        return n;
    }
    // Only the next arrow is used, so a lower index is reached by wrapping: from 2 to 1 it passes
    // 3, 4 and 0. The index must be 0 to 4, or the loop does not end.
    void browseTo(int index) {
        while (dialog->getIndexGun() != index) tap(nextArrow());
    }
    DataMarine* marine(int index) { return Definition::arrMarine[static_cast<size_t>(index)]; }
    void forgetSounds() { eng::AudioPlayer::instance().unloadAllEffects(); }
    // A file in the cache counts as played, which tells only about the time since the last
    // forgetSounds().
    bool heard(const char* file) {
        std::vector<std::string> cached = eng::AudioPlayer::instance().cachedEffects();
        return std::find(cached.begin(), cached.end(), file) != cached.end();
    }
};

TEST_F(Shop, OpensOverTheMenuWithTheStoredGoldAndTheBuildTimeTexts) {
    open(1234, 3);
    eng::Size visible = director().visibleSize();
    EXPECT_EQ(box()->position(), eng::Vec2(visible.width / 2, visible.height / 2));
    EXPECT_EQ(dialog->opacity(), 80);
    EXPECT_EQ(dialog->color(), eng::Color3::black());
    EXPECT_EQ(money(), "1234$");
    // The first view differs from the one after browsing: the same marine 0 reads "Ammo x 0" and
    // "BOUGHT" here, but "Unlimited" and "SELECTED" once the arrows have led back to it.
    EXPECT_EQ(ammo(), "Ammo x 0");
    EXPECT_EQ(price("BTN_POWER"), "BOUGHT");
    EXPECT_EQ(caption("BTN_POWER"), "upgrade power");
    EXPECT_FALSE(button("BTN_POWER")->isEnabled());
    EXPECT_EQ(caption("BTN_BULLET"), "add 1000 bullets");
    EXPECT_EQ(price("BTN_BULLET"), "0$");
    EXPECT_FALSE(button("BTN_BULLET")->isEnabled());
    // The health price is written with a dot while the marine prices are not; the step itself
    // costs 1500.
    EXPECT_EQ(price("BTN_HEATH"), "1.500$");
    EXPECT_EQ(text(button("BTN_HEATH")->getChildByName("MEMO")), "upgrade heath");
    EXPECT_TRUE(button("BTN_HEATH")->isEnabled());
    int total = 0;
    EXPECT_EQ(lit("RATE_P", "ratePower.png", &total), 2);
    EXPECT_EQ(total, 10);
    EXPECT_EQ(lit("RATE_H", "rateHeath.png", &total), 3);
    EXPECT_EQ(total, 16);
    EXPECT_EQ(button("BTN_POWER")->position(), eng::Vec2(87, 289));
    EXPECT_EQ(button("BTN_BULLET")->position(), eng::Vec2(87, 216));
    EXPECT_EQ(button("BTN_HEATH")->position(), eng::Vec2(87, 104));
    EXPECT_EQ(nextArrow()->position(), eng::Vec2(214, 292));
    EXPECT_FLOAT_EQ(nextArrow()->rotation(), 90);
    EXPECT_EQ(prevArrow()->position(), eng::Vec2(214, 214));
    EXPECT_FLOAT_EQ(prevArrow()->rotation(), -90);
    EXPECT_EQ(backButton()->position(), eng::Vec2(472, 50));

    // Closing slides the box up; the dialog keeps what it showed, and reads the gold again.
    tap(nextArrow());
    tap(backButton());
    // The 0.6 seconds let the slide finish; the box then rests at the visible height plus 600.
    harness->stepSeconds(0.6);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(box()->position(), eng::Vec2(visible.width / 2, visible.height + 600));
    Definition::setMoney(77);
    tap(menu->getChildByName("MENU_MAIN")->getChildByTag(2));
    // Gold was changed to 77 while the dialog was hidden, so this shows that it is read on opening
    // and not kept from the 1234 before.
    EXPECT_EQ(money(), "77$");
    EXPECT_EQ(dialog->getIndexGun(), 1);
    EXPECT_EQ(price("BTN_POWER"), "2200$");
}

TEST_F(Shop, TheBrowserWrapsAndShowsEachMarine) {
    open();
    eng::Node* gun = box()->getChildByName("FRAME_GUN")->getChildByName("IC_GUN");
    auto gunFrame = [&] { return dynamic_cast<eng::Sprite*>(gun)->frame(); };
    auto frame = [](const char* name) { return eng::SpriteFrameCache::instance().frame(name); };
    EXPECT_EQ(gunFrame(), frame("gun1.png"));

    forgetSounds();
    tap(prevArrow());
    EXPECT_TRUE(heard("resources/sound/click.mp3"));
    // One step back from 0 lands on 4, the last of the five marines, and one step forward from
    // there returns to 0.
    EXPECT_EQ(dialog->getIndexGun(), 4);
    EXPECT_EQ(gunFrame(), frame("gun5.png"));
    EXPECT_EQ(price("BTN_POWER"), "12500$");
    EXPECT_TRUE(button("BTN_POWER")->isEnabled());
    EXPECT_EQ(price("BTN_BULLET"), "1000$");
    EXPECT_TRUE(button("BTN_BULLET")->isEnabled());
    EXPECT_EQ(lit("RATE_P", "ratePower.png"), 10);
    tap(nextArrow());
    EXPECT_EQ(dialog->getIndexGun(), 0);
    // The first marine's gun is unlimited and it is selected: nothing to buy.
    EXPECT_EQ(ammo(), "Unlimited");
    EXPECT_EQ(price("BTN_POWER"), "SELECTED");
    EXPECT_FALSE(button("BTN_POWER")->isEnabled());
    EXPECT_FALSE(button("BTN_BULLET")->isEnabled());
    EXPECT_TRUE(harness->logContains("IS SELECTED 0"));
    tap(nextArrow());
    EXPECT_EQ(price("BTN_POWER"), "2200$");
    EXPECT_EQ(price("BTN_BULLET"), "350$");
    int total = 0;
    EXPECT_EQ(lit("RATE_P", "ratePower.png", &total), 4);
    EXPECT_EQ(total, 10);
}

TEST_F(Shop, EachPurchaseNeedsTheWholePriceAndLeavesTheRestStored) {
    struct Case {
        const char* what;
        int marine;
        const char* buttonName;
        int price;
    };
    // The health row browses to marine 1 as well, so its refused press also checks that marine 1
    // stays locked and has no ammunition.
    const Case cases[] = {
        {"marine 1", 1, "BTN_POWER", 2200},  {"marine 2", 2, "BTN_POWER", 5000}, {"marine 3", 3, "BTN_POWER", 6500},
        {"marine 4", 4, "BTN_POWER", 12500}, {"ammo 1", 1, "BTN_BULLET", 350},   {"ammo 2", 2, "BTN_BULLET", 600},
        {"ammo 3", 3, "BTN_BULLET", 1500},   {"ammo 4", 4, "BTN_BULLET", 1000},  {"health", 1, "BTN_HEATH", 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One gold short: refused, nothing changes.
        freshProfile();
        open(c.price - 1);
        browseTo(c.marine);
        std::string before = price(c.buttonName);
        forgetSounds();
        tap(button(c.buttonName));
        EXPECT_TRUE(heard("resources/sound/upoff.wav"));
        EXPECT_EQ(Definition::getMoney(), c.price - 1);
        EXPECT_EQ(money(), std::to_string(c.price - 1) + "$");
        EXPECT_EQ(price(c.buttonName), before);
        // Marine, ammunition and health are checked whichever button was pressed, so a refused
        // press can't quietly change another of them.
        EXPECT_FALSE(Definition::getUnlockMarine(c.marine));
        EXPECT_EQ(Definition::getNumAmmo(c.marine), 0);
        EXPECT_EQ(Definition::getRateHeath(), 1);

        // Exactly the price: bought, no gold left, the label says what is stored.
        freshProfile();
        open(c.price);
        browseTo(c.marine);
        forgetSounds();
        tap(button(c.buttonName));
        EXPECT_TRUE(heard("resources/sound/upon.mp3"));
        EXPECT_EQ(Definition::getMoney(), 0);
        EXPECT_EQ(money(), "0$");
        if (std::string(c.buttonName) == "BTN_POWER") {
            EXPECT_TRUE(Definition::getUnlockMarine(c.marine));
            EXPECT_EQ(marine(c.marine)->status, 1);
            EXPECT_EQ(price("BTN_POWER"), "BOUGHT");
            // Buying does not select. The button stays on because its next press is the one that
            // selects the marine.
            EXPECT_TRUE(button("BTN_POWER")->isEnabled());
        } else if (std::string(c.buttonName) == "BTN_BULLET") {
            EXPECT_EQ(Definition::getNumAmmo(c.marine), 1000);
            EXPECT_EQ(ammo(), "Ammo x 1000");
        } else {
            EXPECT_EQ(Definition::getRateHeath(), 2);
            EXPECT_EQ(lit("RATE_H", "rateHeath.png"), 2);
        }
    }
}

TEST_F(Shop, ABoughtMarineIsSelectedByTheNextPress) {
    // The 7200 gold covers both marines exactly, so the selecting presses that follow happen with
    // 0 gold and can't have been paid for.
    open(2200 + 5000);
    browseTo(1);
    tap(button("BTN_POWER"));
    browseTo(2);
    tap(button("BTN_POWER"));
    EXPECT_EQ(Definition::getMoney(), 0);

    forgetSounds();
    tap(button("BTN_POWER"));
    EXPECT_TRUE(heard("resources/sound/click.mp3"));
    EXPECT_FALSE(heard("resources/sound/upon.mp3"));
    EXPECT_EQ(price("BTN_POWER"), "SELECTED");
    EXPECT_FALSE(button("BTN_POWER")->isEnabled());
    EXPECT_EQ(Definition::getCurrMarine(), 2);
    // In status, 0 is the selected marine, 1 one that is bought but not selected, and 2 one not
    // bought. Selecting marine 2 leaves marine 0 at 1.
    EXPECT_EQ(marine(2)->status, 0);
    EXPECT_EQ(marine(0)->status, 1);
    EXPECT_EQ(marine(1)->status, 1);

    browseTo(1);
    EXPECT_EQ(price("BTN_POWER"), "BOUGHT");
    tap(button("BTN_POWER"));
    EXPECT_EQ(Definition::getCurrMarine(), 1);
    EXPECT_EQ(marine(2)->status, 1);
    EXPECT_EQ(marine(1)->status, 0);

    // A restart sees the same: the profile holds the purchases and the selection.
    open();
    // The bare open() rewrites gold and health rate only, so these values come from the stored
    // profile: marine 1 selected, marine 2 bought, marine 3 not bought.
    EXPECT_EQ(marine(1)->status, 0);
    EXPECT_EQ(marine(2)->status, 1);
    EXPECT_EQ(marine(3)->status, 2);
}

TEST_F(Shop, AmmunitionAddsAThousandEachTimeWithoutLimit) {
    open(600 * 3);
    browseTo(2);
    for (int i = 1; i <= 3; ++i) {
        tap(button("BTN_BULLET"));
        // 1800 gold pays for three packs at 600: the count goes 1000, 2000, 3000 while the gold
        // goes 1200, 600, 0.
        EXPECT_EQ(ammo(), "Ammo x " + std::to_string(1000 * i));
        EXPECT_EQ(Definition::getNumAmmo(2), 1000 * i);
        EXPECT_EQ(money(), std::to_string(Definition::getMoney()) + "$");
    }
    EXPECT_EQ(Definition::getMoney(), 0);
    // Not bought, still sold ammunition.
    EXPECT_FALSE(Definition::getUnlockMarine(2));
}

TEST_F(Shop, ShowsAndSellsAmmunitionOnWhatTheProfileHoldsNow) {
    open(600 * 2);
    browseTo(2);
    tap(button("BTN_BULLET"));
    EXPECT_EQ(ammo(), "Ammo x 1000");
    tap(backButton());
    harness->stepSeconds(0.6);
    // A level played meanwhile spent bullets and stored what was left, as its end does.
    Definition::setAmmo(2, 350);
    tap(menu->getChildByName("MENU_MAIN")->getChildByTag(2));
    harness->stepSeconds(0.5);
    EXPECT_EQ(ammo(), "Ammo x 350");
    tap(button("BTN_BULLET"));
    // The pack is added to the stored 350, giving 1350. A count kept by the dialog from the first
    // purchase would give 2000 instead.
    EXPECT_EQ(Definition::getNumAmmo(2), 1350);
    EXPECT_EQ(ammo(), "Ammo x 1350");
    // Browsing shows the stored counts too.
    Definition::setAmmo(3, 77);
    tap(backButton());
    harness->stepSeconds(0.6);
    tap(menu->getChildByName("MENU_MAIN")->getChildByTag(2));
    harness->stepSeconds(0.5);
    browseTo(3);
    EXPECT_EQ(ammo(), "Ammo x 77");
}

TEST_F(Shop, TheFifteenthHealthStepReachesTheMaximum) {
    // Fifteen steps cost 22500 of the 24000 gold. The 1500 left is the price of one more step, so
    // the refusal below is due to the maximum and not to a lack of gold.
    open(15 * 1500 + 1500);
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        tap(button("BTN_HEATH"));
        EXPECT_EQ(Definition::getRateHeath(), 1 + i);
        EXPECT_EQ(money(), std::to_string(Definition::getMoney()) + "$");
        EXPECT_EQ(lit("RATE_H", "rateHeath.png"), 1 + i);
    }
    int total = 0;
    EXPECT_EQ(lit("RATE_H", "rateHeath.png", &total), 16);
    EXPECT_EQ(total, 16);
    EXPECT_EQ(price("BTN_HEATH"), "MAXIMUM");
    EXPECT_EQ(text(button("BTN_HEATH")->getChildByName("MEMO")), "You are master");
    EXPECT_FALSE(button("BTN_HEATH")->isEnabled());
    EXPECT_EQ(Definition::getMoney(), 1500);

    // At the maximum, gold or not, a step is refused.
    forgetSounds();
    // The button is off at the maximum, so the callback is called directly to reach its own
    // refusal.
    dialog->menuHeathCallback(button("BTN_HEATH"));
    EXPECT_TRUE(heard("resources/sound/upoff.wav"));
    EXPECT_EQ(Definition::getRateHeath(), 16);
    EXPECT_EQ(Definition::getMoney(), 1500);

    // Built again at the maximum, the button stays off.
    open(5000, 16);
    EXPECT_EQ(price("BTN_HEATH"), "MAXIMUM");
    EXPECT_EQ(text(button("BTN_HEATH")->getChildByName("MEMO")), "You are master");
    EXPECT_FALSE(button("BTN_HEATH")->isEnabled());
}

TEST_F(Shop, TheFirstMarineCanBeTakenBackForNothingInTheBuildTimeView) {
    // open() is not used, since it leaves no place to store the unlock and selection of marine 3
    // between prepare() and launch().
    prepare();
    Definition::unlockMarine(3);
    Definition::setCurrMarine(3);
    launch();
    harness->stepSeconds(2.6);
    menu = runningLayer<MainScene>();
    ASSERT_NE(menu, nullptr);
    dialog = dynamic_cast<UpgradeDialog*>(menu->getChildByName("UPGRADE_DIALOG"));
    tap(menu->getChildByName("MENU_MAIN")->getChildByTag(2));
    harness->stepSeconds(0.5);
    EXPECT_EQ(marine(0)->status, 2);
    ASSERT_TRUE(button("BTN_POWER")->isEnabled());
    // The first press takes marine 0 from 2 to 1 and the second selects it, which moves marine 3
    // from selected to 1.
    tap(button("BTN_POWER"));
    EXPECT_EQ(price("BTN_POWER"), "BOUGHT");
    EXPECT_EQ(marine(0)->status, 1);
    tap(button("BTN_POWER"));
    EXPECT_EQ(price("BTN_POWER"), "SELECTED");
    EXPECT_EQ(Definition::getCurrMarine(), 0);
    EXPECT_EQ(marine(3)->status, 1);
}

}  // namespace

namespace {

// A node's picture, or what a label's glyphs cover, in scene coordinates.
eng::Rect sceneBox(eng::Node* node) {
    // Two opposite corners are converted, and min and abs put them in order again after a
    // rotation. A 60 by 40 picture turned by 90 degrees gives a box 40 wide and 60 high. The
    // result is exact only for quarter turns, which is what the arrows use.
    eng::Rect r{{0, 0}, node->contentSize()};
    if (auto* label = dynamic_cast<eng::Label*>(node)) r = label->inkBox();
    eng::Vec2 a = node->convertToWorldSpace(r.origin), b = node->convertToWorldSpace({r.maxX(), r.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A rectangle of the box's own picture (origin its lower left) in scene coordinates.
eng::Rect inBox(eng::Node* box, float x, float y, float w, float h) {
    // The size is multiplied by the box's own scale alone, so the result holds while the box is
    // not rotated and its parents are not scaled. At scale 0.5 a width of 144 becomes 72.
    eng::Vec2 a = box->convertToWorldSpace({x, y});
    return {a.x, a.y, w * box->scaleX(), h * box->scaleY()};
}

bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

}  // namespace

TEST_F(Shop, EveryTextStaysInsideItsBoxAndADisabledButtonLooksOff) {
    open(100000, 3);
    // The purchase column runs from the panel's inner edge to the divider drawn at 156; the money
    // well and the gun browser's well are drawn in the box's picture.
    const eng::Rect column = inBox(box(), 12, 80, 144, 300);
    const eng::Rect moneyWell = inBox(box(), 12, 10, 330, 52);
    const eng::Rect gunWell = inBox(box(), 178, 190, 330, 140);
    for (const char* name : {"BTN_POWER", "BTN_BULLET", "BTN_HEATH"}) {
        SCOPED_TRACE(name);
        eng::Rect body = sceneBox(button(name));
        // The price must fit in the button's body; the loop below holds each label, captions
        // included, to the purchase column.
        EXPECT_TRUE(inside(sceneBox(button(name)->getChildByName("TEXT")), body));
        for (eng::Node* child : button(name)->children())
            if (dynamic_cast<eng::Label*>(child)) {
                eng::Rect r = sceneBox(child);
                EXPECT_TRUE(inside(r, column)) << text(child) << " from " << r.minX() << " to " << r.maxX();
            }
    }
    eng::Rect moneyWord;
    for (eng::Node* child : box()->children())
        if (text(child) == "MONEY") moneyWord = sceneBox(child);
    const eng::Rect figure = sceneBox(box()->getChildByName("TEXT_MONEY"));
    EXPECT_TRUE(inside(moneyWord, moneyWell));
    EXPECT_TRUE(inside(figure, moneyWell));
    EXPECT_LT(moneyWord.maxX(), figure.minX());
    EXPECT_TRUE(inside(sceneBox(box()->getChildByName("TEXT_AMMO")), gunWell));
    // A thumb's width across every button; the arrows clear the gun frame between them.
    for (eng::MenuItem* item : {prevArrow(), nextArrow(), backButton(), button("BTN_BULLET")}) {
        eng::Rect r = sceneBox(item);
        // The shorter side is what counts: a 60 by 40 button fails.
        EXPECT_GE(std::min(r.size.width, r.size.height), 44) << item->name();
    }
    const eng::Rect gunFrame = sceneBox(box()->getChildByName("FRAME_GUN"));
    EXPECT_FALSE(sceneBox(prevArrow()).intersects(gunFrame));
    EXPECT_FALSE(sceneBox(nextArrow()).intersects(gunFrame));

    // The bullet button is off (the first gun has no ammunition to buy), health is on: on the
    // screen the one is plainly darker than the other.
    ASSERT_FALSE(button("BTN_BULLET")->isEnabled());
    ASSERT_TRUE(button("BTN_HEATH")->isEnabled());
    harness->stepSeconds(0.5);
    sktest::PngImage shot = harness->screenshot();
    auto onScreen = [&](eng::Node* node) {
        eng::Rect r = sceneBox(node);
        // The scene's y grows upward and the screenshot's downward, so the scene's top left corner
        // (minX, maxY) becomes the rectangle's first corner; starting from minY would make the
        // height negative.
        eng::Vec2 a = director().view()->sceneToView({r.minX(), r.maxY()});
        eng::Vec2 b = director().view()->sceneToView({r.maxX(), r.minY()});
        return sktest::PixelRect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                                 static_cast<int>(b.y - a.y)};
    };
    // The enabled button has to be more than 1.4 times as bright: with the disabled one at 50, the
    // other must exceed 70.
    EXPECT_GT(shot.brightness(onScreen(button("BTN_HEATH"))), 1.4 * shot.brightness(onScreen(button("BTN_BULLET"))));
}
