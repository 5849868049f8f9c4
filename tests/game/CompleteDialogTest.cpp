// The result dialog: what it stores, what it shows, and where its button goes.
#include <string>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "game/data/Definition.h"
#include "game/dialogs/CompleteDialog.h"

namespace {

using M = FixtureMap;

// Each helper looks the dialog and its children up again through play, so they keep working after
// a test loads another level. They use the result unchecked, so a level has to be loaded first.
class CompleteDialogTest : public PlayFixture {
protected:
    // Writes the tested level and the one after it, because a win leads on to level + 1:
    // writeMaps(4) supplies maps 4 and 5.
    void writeMaps(int level) {
        useFixtureMaps();
        FixtureMap map;
        map.mission = {M::marine(300, 300), M::alien(900, 800, 0)};
        for (int l : {level, level + 1}) writeMap(l, map);
    }
    void load(int level) {
        writeMaps(level);
        ASSERT_NE(start(level), nullptr);
    }
    CompleteDialog* dialog() const { return dynamic_cast<CompleteDialog*>(play->getChildByName("COMPLETED")); }
    // A child that is missing or is no label reads as "", so a wrong tag shows up as a failed
    // comparison and not as a crash.
    std::string text(int tag) const {
        auto* label = dynamic_cast<eng::Label*>(dialog()->getChildByTag(tag));
        return label ? label->string() : "";
    }
    int visibleStars() const {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += dialog()->getChildByName("star" + std::to_string(i))->isVisible();
        return n;
    }
    eng::MenuItem* button() const {
        return dynamic_cast<eng::MenuItem*>(dialog()->getChildByName("MENU")->getChildByTag(5));
    }
    // The position is converted as if the menu added no offset of its own within the dialog. Node
    // coordinates rise upwards while a tap counts from the top, hence 480 - y: a button at world y
    // 100 is tapped at 380. This holds only on the 480 high screen.
    void pressButton() {
        const eng::Vec2 world = dialog()->convertToWorldSpace(button()->position());
        h->tap(4, world.x, 480 - world.y);
    }
};

// One loaded level serves all five cases, so each case resets the stored stars and the log and
// waits for the dialog to leave before the next show.
TEST_F(CompleteDialogTest, WonLevelStoresStarsAndShowsTheReward) {
    struct Case {
        int stars, stored;
        std::vector<std::pair<int, float>> shown;  // star number, x
    };
    // The stored value is half the shown stars, rounded up: 3 shown store 2, 5 store 3. Shown
    // stars stand 50 apart around x = 160, so two stand at 135 and 185. With three, star1 takes
    // the middle and star2 the left.
    const Case cases[] = {
        {1, 1, {{1, 160}}},
        {2, 1, {{1, 135}, {2, 185}}},
        {3, 2, {{1, 160}, {2, 110}, {3, 210}}},
        {4, 2, {{0, 85}, {1, 135}, {2, 185}, {3, 235}}},
        {5, 3, {{0, 60}, {1, 110}, {2, 160}, {3, 210}, {4, 260}}},
    };
    load(4);
    for (const Case& c : cases) {
        // Without this reset the second case, which also stores 1, would pass on the value left by
        // the first.
        Definition::setStarForLevel(4, 0);
        // The check for "HERE" further down expects it at three stars only; an uncleared log would
        // carry it into the four star case.
        h->clearLog();
        dialog()->show(false, c.stars, 95, 7, 120, 5);
        EXPECT_EQ(Definition::getStarFrLevel(4), c.stored) << c.stars;
        EXPECT_EQ(dialog()->_bonusMoney, c.stars * 50);
        EXPECT_EQ(text(0), "COMPLETED");
        EXPECT_EQ(text(1), "95");
        EXPECT_EQ(text(2), "7");
        EXPECT_EQ(text(3), "120");
        EXPECT_FLOAT_EQ(button()->rotation(), 180);
        EXPECT_TRUE(h->logContains("SHOW DIALOG COMPLETED, Next level: 5"));
        // Long enough for the slide in and the stars, yet short of the second after which the
        // reward label is gone.
        h->stepSeconds(0.55);
        EXPECT_EQ(visibleStars(), static_cast<int>(c.shown.size())) << c.stars;
        for (const auto& [n, x] : c.shown) {
            eng::Node* star = dialog()->getChildByName("star" + std::to_string(n));
            EXPECT_TRUE(star->isVisible()) << c.stars << " star" << n;
            EXPECT_EQ(star->position(), eng::Vec2(x, 100)) << c.stars << " star" << n;
        }
        EXPECT_EQ(h->logContains("HERE"), c.stars == 3) << c.stars;
        bool reward = false;
        // The reward is found by its text among all the children: 3 stars give "+150$".
        for (eng::Node* child : dialog()->children())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                reward |= label->string() == "+" + std::to_string(c.stars * 50) + "$";
        EXPECT_TRUE(reward) << c.stars;
        dialog()->hide();
        // The slide away has to end before the next case, since a show during a slide may be
        // ignored.
        h->stepSeconds(0.6);
        EXPECT_FALSE(dialog()->isVisible());
        EXPECT_EQ(visibleStars(), 0);
    }
    // Winning level 4 has moved the profile on to level 5 and opened that level with 0 stars.
    EXPECT_EQ(Definition::getCurrLevel(), 5);
    EXPECT_EQ(Definition::getStarFrLevel(5), 0);
    // Fewer stars later never lower the best; the unlocked level is never lowered.
    dialog()->show(false, 1, 10, 0, 0, 5);
    // The last case stored 3; one star now would be worth 1, and the 3 stays.
    EXPECT_EQ(Definition::getStarFrLevel(4), 3);
    h->stepSeconds(0.6);
    dialog()->hide();
    h->stepSeconds(0.6);
    Definition::setCurrLevel(9);
    dialog()->show(false, 5, 10, 0, 0, 5);
    EXPECT_EQ(Definition::getCurrLevel(), 9);
}

// A loss keeps the same level as the next one, so the profile stays untouched and the button,
// unturned this time, loads level 4 again.
TEST_F(CompleteDialogTest, LostLevelStoresNothingAndReplays) {
    load(4);
    play->gameOver(true);
    EXPECT_EQ(text(0), "GAME OVER");
    EXPECT_EQ(dialog()->_nextLevel, 4);
    EXPECT_FLOAT_EQ(button()->rotation(), 0);
    EXPECT_EQ(Definition::getCurrLevel(), 1);
    // -1 is what a level without a stored entry reads as; 0 would mean opened but without stars.
    EXPECT_EQ(Definition::getStarFrLevel(4), -1);
    // A second show while it slides in changes nothing.
    dialog()->show(false, 5, 1, 1, 1, 5);
    EXPECT_EQ(text(0), "GAME OVER");
    EXPECT_EQ(Definition::getCurrLevel(), 1);
    // Drops the sounds made so far, so that the comparison below sees only those of the dialog's
    // arrival.
    takeSounds();
    h->stepSeconds(0.6);
    EXPECT_EQ(visibleStars(), 0);
    // It still plays the success sound on arrival.
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"upon.mp3"});
    h->clearLog();
    pressButton();
    EXPECT_TRUE(h->logContains("RELOAD LEVEL: 4"));
    EXPECT_EQ(PlayScene::_currLevel, 4);
}

TEST_F(CompleteDialogTest, WonLevelButtonPlaysTheNextLevel) {
    load(4);
    play->gameOver(false);
    h->stepSeconds(0.6);
    h->clearLog();
    pressButton();
    EXPECT_TRUE(h->logContains("RELOAD LEVEL: 5"));
    EXPECT_EQ(PlayScene::_currLevel, 5);
    // The same play scene carries on with the new level, so its ended state must be cleared while
    // the dialog is still sliding out.
    EXPECT_FALSE(play->isLevelEnded());
    h->stepSeconds(0.6);
    EXPECT_FALSE(dialog()->isVisible());
}

// After level 26 the button leaves the play scene instead of loading a map, so the scene is
// started above another one that can take over.
TEST_F(CompleteDialogTest, WinningTheLastLevelLeavesThePlayScene) {
    writeMaps(26);
    eng::Scene* below = startAbove(26);
    ASSERT_NE(play, nullptr);
    play->gameOver(false);
    // The last win is stored like any other: the current level becomes 27 and level 27 gets an
    // entry of 0.
    EXPECT_EQ(Definition::getCurrLevel(), 27);
    EXPECT_EQ(Definition::getStarFrLevel(27), 0);
    EXPECT_GT(Definition::getStarFrLevel(26), 0);
    h->stepSeconds(0.6);
    pressButton();
    // The running scene is looked at only after one more frame, which lets the change of scene
    // take effect.
    h->step();
    EXPECT_TRUE(h->logContains("YOU HAVE COMPLETED ALL MISSION"));
    EXPECT_EQ(h->runningScene(), below);
}

// The reward rises for a second, longer than the slide away: a loss in the next level while the win
// still slides out takes the dialog over, and must not bring the won level's "+N$" with it.
TEST_F(CompleteDialogTest, ALossDuringTheWinsSlideAwayShowsNoReward) {
    // Counts labels that begin with "+", whatever the amount: rfind with position 0 can match only
    // at the very start.
    auto rewards = [this] {
        int n = 0;
        for (eng::Node* child : dialog()->children())
            if (auto* label = dynamic_cast<eng::Label*>(child)) n += label->string().rfind('+', 0) == 0;
        return n;
    };
    // The loss comes at once, 150 ms and 300 ms after the press, at 60 frames a second.
    for (int frames : {0, 9, 18}) {
        SCOPED_TRACE(frames);
        load(4);
        play->gameOver(false);
        h->stepSeconds(0.55);
        // Proves that the reward is really there before the press; otherwise the final count of 0
        // would show nothing.
        ASSERT_EQ(rewards(), 1);
        pressButton();
        h->step(frames);
        play->gameOver(true);
        h->stepSeconds(0.6);
        EXPECT_EQ(text(0), "GAME OVER");
        EXPECT_EQ(visibleStars(), 0);
        EXPECT_EQ(rewards(), 0);
        // The framework calls these only around the whole test, so each round renews the fixture
        // by hand. SetUp comes last so that the framework's own closing TearDown finds a fixture
        // to take down.
        TearDown();
        SetUp();
    }
}

// Only a win leaves the play scene at level 26; a loss reloads it like any other level.
TEST_F(CompleteDialogTest, LosingTheLastLevelReplaysIt) {
    load(26);
    play->gameOver(true);
    h->stepSeconds(0.6);
    h->clearLog();
    pressButton();
    EXPECT_TRUE(h->logContains("RELOAD LEVEL: 26"));
}

}  // namespace

namespace {

// The three figures read at a glance: their digits' body stands at least 16 design units tall on
// the screen, and each stands over its own label, a clock, a skull and a coin, without touching it.
TEST_F(CompleteDialogTest, FiguresAreBigEnoughAndEachStandsOverItsLabel) {
    // The screen is opened before the level is loaded, so the dialog is laid out for the size
    // under test.
    for (auto [width, height] : {std::pair{800, 480}, std::pair{1024, 768}}) {
        SCOPED_TRACE(width);
        openScreen(width, height);
        load(1);
        // Three figures as wide as a level gives them: 999 seconds, 99 kills, 999 gold.
        dialog()->show(false, 5, 999, 99, 999, 2);
        h->stepSeconds(0.6);
        const char* labels[] = {"icTime.png", "icTarget.png", "icDollar.png"};
        for (int tag = 1; tag <= 3; ++tag) {
            auto* figure = dynamic_cast<eng::Label*>(dialog()->getChildByTag(tag));
            ASSERT_NE(figure, nullptr);
            // The ink box bounds the drawn digits, not the label's whole area, so empty space
            // around the text can't help the height pass or hide a touch.
            const eng::Rect ink = figure->inkBox();
            const eng::Vec2 low = figure->convertToWorldSpace({ink.minX(), ink.minY()});
            const eng::Vec2 high = figure->convertToWorldSpace({ink.maxX(), ink.maxY()});
            EXPECT_GE(high.y - low.y, 16) << figure->string();
            const eng::Sprite* icon = nullptr;
            for (eng::Node* child : dialog()->children()) {
                // The icons are told apart by their picture: a sprite matches when it holds the
                // very frame the cache returns for that name.
                auto* sprite = dynamic_cast<eng::Sprite*>(child);
                if (sprite && sprite->frame() == eng::SpriteFrameCache::instance().frame(labels[tag - 1]))
                    icon = sprite;
            }
            ASSERT_NE(icon, nullptr) << labels[tag - 1];
            // A bounding box is in the parent's coordinates, so it is converted through the dialog
            // and not through the icon.
            const eng::Rect box = icon->boundingBox();
            const eng::Vec2 iconTop = dialog()->convertToWorldSpace({box.midX(), box.maxY()});
            EXPECT_NEAR(iconTop.x, (low.x + high.x) / 2, 4) << labels[tag - 1];
            // y grows upwards, so the icon's top edge must not rise above the lower edge of the
            // digits.
            EXPECT_LE(iconTop.y, low.y) << labels[tag - 1] << " touches its figure";
        }
        // The figures stay apart from one another.
        for (int tag = 1; tag < 3; ++tag) {
            auto* a = dynamic_cast<eng::Label*>(dialog()->getChildByTag(tag));
            auto* b = dynamic_cast<eng::Label*>(dialog()->getChildByTag(tag + 1));
            // Tags 1 to 3 run from left to right, so the right edge of one figure's ink must lie
            // left of the next one's.
            EXPECT_LT(a->convertToWorldSpace({a->inkBox().maxX(), 0}).x,
                      b->convertToWorldSpace({b->inkBox().minX(), 0}).x);
        }
    }
}

}  // namespace
