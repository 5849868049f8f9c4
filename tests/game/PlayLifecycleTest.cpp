// Level end (rating, gold, ammunition, written once), pause, resume, restart, spawns and hole waves.
#include <climits>
#include <map>

#include "PlayFixture.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/data/Definition.h"
#include "game/data/GameRules.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/dialogs/PauseDialog.h"
#include "game/hud/BarTopSprite.h"
#include "game/hud/Joystick.h"

namespace {

using M = FixtureMap;

// Plays small generated levels and checks what their end, pause, resume and restart leave in the
// profile, in the scene and in the log. load() writes a map, starts level 1 and leaves the running
// scene in play and its top bar in _barTop; the helpers find the result and pause dialogs among
// the scene's children by name. Tests move time on by stepping the harness h, with spans chosen
// around an intro of about two seconds and a hole tick of about eight. Profile values a level
// should begin with have to be set through Definition before load(), because the level counts
// ammunition in its own list while it runs.
class PlayLifecycleTest : public PlayFixture {
protected:
    // The marine goes first and the given objects after it, and levels 1 and 2 get the same map. A
    // failed ASSERT in here leaves only load(), not the test that called it, so the test's next
    // lines would still run.
    void load(const char* mission = "Killing", std::vector<MapObject> objects = {M::alien(900, 800, 0)}) {
        useFixtureMaps();
        FixtureMap map;
        map.missionType = mission;
        map.mission = {M::marine(300, 300)};
        for (MapObject& o : objects) map.mission.push_back(o);
        writeMap(1, map);
        writeMap(2, map);
        ASSERT_NE(start(1), nullptr);
    }
    // Looks the dialog up on every call rather than keeping a pointer, so after a reload it finds
    // the one the scene holds now. It gives null when the child is absent or of another type.
    CompleteDialog* result() const { return dynamic_cast<CompleteDialog*>(play->getChildByName("COMPLETED")); }
    PauseDialog* pause() const { return dynamic_cast<PauseDialog*>(play->getChildByName("PAUSE")); }
    // Taps a button of the open pause box, given in the box picture's own coordinates.
    void tapPauseButton(float x, float y) {
        // The box's place at this moment is used, so the tap lands on the button even while the
        // box is sliding.
        const eng::Vec2 world = pause()->getChildByName("BOX")->convertToWorldSpace({x, y});
        // World y grows upwards and the harness takes y from the top, hence 480 - y; this holds
        // for a screen 480 units high.
        h->tap(3, world.x, 480 - world.y);
    }
};

TEST_F(PlayLifecycleTest, RatingTableAndGoldWrittenAtLevelEnd) {
    struct Case {
        int damage, seconds;
        bool lost;
        int rating, goldGain;
    };
    // 20 gold picked up in each case; a won level adds 50 per rating point.
    const Case cases[] = {
        {50, 100, false, 5, 270}, {125, 100, false, 4, 220}, {150, 150, false, 2, 120},
        {150, 180, false, 1, 70}, {50, 120, false, 3, 170},  {50, 179, false, 3, 170},
        {50, 200, false, 3, 170}, {150, 119, false, 4, 220}, {150, 100, true, 4, 20},
    };
    load();
    for (const Case& c : cases) {
        // A fresh level for each case: damage, seconds and gold would otherwise add up from one
        // case to the next.
        play->reload();
        // Set again in each case, because the end of the case before has already paid its gold
        // into the profile.
        Definition::setMoney(1000);
        _barTop->addHeath(-c.damage);
        _barTop->_timer = c.seconds;
        _barTop->addGold(20);
        // For the first case this gives 20 picked up + 5 x 50 = 270. The last case is lost: it is
        // still rated 4, but only the 20 picked up are paid.
        play->gameOver(c.lost);
        EXPECT_EQ(result()->_numStar, c.rating) << c.damage << " " << c.seconds;
        EXPECT_EQ(Definition::getMoney(), 1000 + c.goldGain) << c.damage << " " << c.seconds;
        // Ends the dialog's running actions before the next case reloads the level under it.
        result()->stopAllActions();
    }
}

TEST_F(PlayLifecycleTest, LevelEndKeepsBulletsBoughtForMarinesNotOwnedAndStopsGoldAtTheLargestInt) {
    // The shop sells bullets for a marine before the marine itself.
    Definition::addAmmo(3, 1000);
    // Leaves room for 100 more. The win pays the 20 picked up plus 50 per rating point, so a
    // rating of 2 or more (20 + 100 = 120) already goes past the largest int, and a plain sum
    // would overflow.
    Definition::setMoney(INT_MAX - 100);
    load();
    _barTop->addGold(20);
    play->gameOver(false);
    // The level end writes ammunition back to the profile; marine 3 is not owned here, and its
    // 1000 bullets must not be replaced by a count from the level.
    EXPECT_EQ(Definition::getNumAmmo(3), 1000);
    EXPECT_EQ(Definition::getMoney(), INT_MAX);
}

TEST_F(PlayLifecycleTest, SecondReportOfOneLevelEndChangesNothing) {
    ownMarines({2}, 2);
    Definition::setAmmo(2, 9);
    load();
    _barTop->addGold(50);
    play->gameOver(false);
    // Taken after the first level end, so it already holds the gold and the rating bonus; a second
    // payment would show as a difference.
    const int gold = Definition::getMoney();
    Definition::setAmmo(2, 77);  // would be overwritten by a second write
    // The first level end has logged its own dialog line; without clearing, the count of 0 below
    // could not hold.
    h->clearLog();
    // A bullet still in flight kills the marine after the win.
    _barTop->addHeath(-300);
    // Shows that the death really was reported, so the unchanged values below come from a refused
    // second end and not from nothing having happened.
    EXPECT_TRUE(h->logContains("YOU HAVE DEATH"));
    EXPECT_EQ(Definition::getMoney(), gold);
    EXPECT_EQ(Definition::getNumAmmo(2), 77);
    EXPECT_EQ(h->logCount("SHOW DIALOG COMPLETED, Next level: 2"), 0u);
    // The dialog still shows the win, although the marine died after it.
    EXPECT_FALSE(result()->_isGameOver);
}

TEST_F(PlayLifecycleTest, PauseStopsTheLevelAndResumeStartsIt) {
    load();
    finishIntro();
    ASSERT_TRUE(play->isScheduled("updateGame"));
    play->pauseGame();
    EXPECT_FALSE(play->isScheduled("updateGame"));
    EXPECT_FALSE(play->isScheduled("updateMarine"));
    EXPECT_TRUE(pause()->isVisible());
    EXPECT_TRUE(h->logContains("SHOW DIALOG"));
    // Read after the pause, so the three seconds stepped next must leave it exactly as it is.
    const int seconds = _barTop->getTimer();
    h->stepSeconds(3);
    EXPECT_EQ(_barTop->getTimer(), seconds);
    // The centre of the 800 x 480 screen, where the box rests once it has slid in.
    EXPECT_EQ(pause()->getChildByName("BOX")->position(), eng::Vec2(400, 240));

    // Resume from the dialog's own button.
    tapPauseButton(70, 60);
    EXPECT_TRUE(play->isScheduled("updateGame"));
    EXPECT_TRUE(pause()->isVisible());  // still sliding out
    // Long enough for the box to slide out, after which the dialog hides itself.
    h->stepSeconds(0.6);
    EXPECT_FALSE(pause()->isVisible());
    h->stepSeconds(1);
    EXPECT_EQ(_barTop->getTimer(), seconds + 1);

    // The same box comes back to the centre on the next pause.
    eng::Node* box = pause()->getChildByName("BOX");
    // Out of sight, 400 units above the top of the screen: 480 + 400 = 880.
    EXPECT_EQ(box->position(), eng::Vec2(400, 880));
    play->pauseGame();
    h->stepSeconds(0.55);
    // The pause reuses the node it had, so the box must be able to make its way in from where the
    // last closing left it.
    EXPECT_EQ(pause()->getChildByName("BOX"), box);
    EXPECT_EQ(box->position(), eng::Vec2(400, 240));
    EXPECT_TRUE(pause()->isVisible());
}

TEST_F(PlayLifecycleTest, NothingUnderThePauseBoxAnswers) {
    load();
    finishIntro();
    play->pauseGame();
    h->stepSeconds(0.6);
    // Empties the list of sounds played so far, so that the check below hears only what the taps
    // cause.
    takeSounds();
    // The compass flips this flag; it is compared with its value before the taps, not with a fixed
    // one.
    const bool director = play->_marine->_isDirector;
    // The compass, both gun arrows and the fire stick, in view coordinates.
    h->tap(4, 765, 480 - 190);
    h->tap(4, 760, 480 - 30);
    h->tap(4, 610, 480 - 30);
    h->touchDown(5, fireStickCentre().x, fireStickCentre().y);
    h->step();
    EXPECT_EQ(play->_marine->_isDirector, director);
    EXPECT_FALSE(_controlFire->getIsWorking());
    EXPECT_FALSE(play->_isFiring);
    EXPECT_TRUE(takeSounds().empty());
    // The finger is lifted before resuming, so no held touch reaches the fire stick once the level
    // runs again.
    h->touchUp(5, fireStickCentre().x, fireStickCentre().y);
    h->step();

    // Resumed, with the box still sliding out, the compass answers again.
    tapPauseButton(70, 60);
    h->tap(4, 765, 480 - 190);
    EXPECT_NE(play->_marine->_isDirector, director);
}

TEST_F(PlayLifecycleTest, PauseDuringTheIntroKeepsTheLevelStill) {
    load();
    play->pauseGame();
    // Longer than the intro, which therefore finishes under the pause box. Its end normally starts
    // the level, and here that must wait for resumeGame().
    h->stepSeconds(2.5);
    EXPECT_TRUE(h->logContains("DONE SHOWING TEXT"));
    EXPECT_FALSE(play->isScheduled("updateGame"));
    play->resumeGame();
    EXPECT_TRUE(play->isScheduled("updateGame"));
}

TEST_F(PlayLifecycleTest, RestartDuringTheIntroRunsOnlyTheNewIntro) {
    load();
    // 0.9 s here, 0.6 s under the pause box and 1.0 s after the restart make 2.5 s, by which time
    // the first intro would be over while the second is about half way.
    h->stepSeconds(0.9);
    play->pauseGame();
    h->stepSeconds(0.6);
    h->clearLog();
    tapPauseButton(250, 60);
    ASSERT_TRUE(h->logContains("RESTART WITH LEVEL: 1"));
    int intros = 0;
    // Counted over the children, since a lookup by name would not tell one intro from two.
    for (eng::Node* child : play->children()) intros += child->name() == "TEXT_INTRO";
    EXPECT_EQ(intros, 1);
    // The first intro would have ended by now.
    h->stepSeconds(1.0);
    EXPECT_FALSE(play->isScheduled("updateGame"));
    EXPECT_EQ(h->logCount("DONE SHOWING TEXT"), 0u);
    // The new intro is now 2.1 s old and has ended; the single log line shows that the old one
    // never reported its end.
    h->stepSeconds(1.1);
    EXPECT_TRUE(play->isScheduled("updateGame"));
    EXPECT_EQ(h->logCount("DONE SHOWING TEXT"), 1u);
}

TEST_F(PlayLifecycleTest, LevelEndedWhilePausedStaysEndedOnResume) {
    struct Case {
        const char* mission;
        bool lost;
    };
    // One level won and one lost, each with a hole near the marine, so that a hole left running
    // would betray itself by spawning.
    for (Case c : {Case{"Killing", false}, Case{"Hole", true}}) {
        load(c.mission, {M::alien(900, 800, 0), M::hole(400, 300, 50, 2, 3, 0, 0, 40)});
        finishIntro();
        play->pauseGame();
        h->stepSeconds(0.6);
        // A bullet still in flight ends the level under the pause box.
        play->gameOver(c.lost);
        h->stepSeconds(0.6);
        const int seconds = _barTop->getTimer();
        // Waves logged before the level ended must not count in the check below.
        h->clearLog();
        tapPauseButton(70, 60);
        // Longer than the eight seconds between hole waves, so a timer brought back by the resume
        // would have spawned aliens by now.
        h->stepSeconds(9);
        EXPECT_FALSE(pause()->isVisible()) << c.mission;
        EXPECT_TRUE(result()->isVisible()) << c.mission;
        EXPECT_FALSE(play->isScheduled("updateGame")) << c.mission;
        EXPECT_FALSE(play->isScheduled("updateMarine")) << c.mission;
        EXPECT_EQ(_barTop->getTimer(), seconds) << c.mission;
        EXPECT_EQ(h->logCount("INDEX MONSTER 0"), 0u) << c.mission;
    }
}

TEST_F(PlayLifecycleTest, RestartRebuildsTheLevelFromTheProfile) {
    ownMarines({1}, 1);
    Definition::setAmmo(1, 10);
    load();
    finishIntro();
    _barTop->addGold(60);
    play->_numKill = 4;
    play->_marine->stopAllActions();
    // Together with stopping the marine's actions, this lets the next fireBullet() really shoot;
    // the count going from 10 to 9 proves it.
    play->_marine->_countFire = 5;
    play->fireBullet();
    EXPECT_EQ(play->_lstAmmo[1], 9);
    play->pauseGame();
    h->clearLog();
    // The dialog's restart button.
    h->stepSeconds(0.6);
    tapPauseButton(250, 60);
    EXPECT_TRUE(h->logContains("RESTART WITH LEVEL: 1"));
    EXPECT_TRUE(h->logContains("RELOAD LEVEL: 1"));
    EXPECT_EQ(_barTop->getGold(), 0);
    EXPECT_EQ(_barTop->getTimer(), 0);
    EXPECT_EQ(play->_numKill, 0);
    // Back to the profile's 10: the shot was taken from the level's own count, and an unfinished
    // level writes nothing back.
    EXPECT_EQ(play->_lstAmmo[1], 10);
    // The 60 gold picked up is dropped with the level, since gold is paid only at a level end.
    EXPECT_EQ(Definition::getMoney(), 0);
    EXPECT_NE(play->getChildByName("TEXT_INTRO"), nullptr);
    EXPECT_FALSE(play->isScheduled("updateGame"));
    finishIntro();
    EXPECT_TRUE(play->isScheduled("updateGame"));
}

TEST_F(PlayLifecycleTest, PauseMenuButtonPopsThePlayScene) {
    useFixtureMaps();
    FixtureMap map;
    map.mission = {M::marine(300, 300), M::alien(900, 800, 0)};
    writeMap(1, map);
    eng::Scene* below = startAbove(1);
    ASSERT_NE(play, nullptr);
    // The level has to be on top first, or finding the lower scene running at the end would prove
    // nothing.
    ASSERT_NE(h->runningScene(), below);
    play->pauseGame();
    h->stepSeconds(0.6);
    tapPauseButton(160, 60);
    h->step();
    EXPECT_EQ(h->runningScene(), below);
    EXPECT_EQ(h->director().sceneCount(), 1u);
}

TEST_F(PlayLifecycleTest, GiftKindsByChance) {
    load();
    struct Case {
        bool vip;
        int damage;
        std::map<TypeOfGift, double> share;
    };
    const Case cases[] = {
        {false, 0, {{GIFT_GOLD, 0.1}, {GIFT_COIN, 0.9}}},
        {true, 50, {{GIFT_HEATH, 0.6}, {GIFT_AMMO, 0.4}}},
        {true, 0, {{GIFT_AMMO, 1.0}}},
    };
    // A fixed seed gives the same draws on every run, so the shares cannot fail by chance from one
    // run to the next.
    eng::Random::seed(42);
    for (const Case& c : cases) {
        play->reload();
        // Damage decides what a vip gift may be: after losing 50 health it is health or
        // ammunition, at full health ammunition only.
        _barTop->addHeath(-c.damage);
        std::map<TypeOfGift, int> counts;
        std::map<int, int> guns;
        // With 4000 draws a share of 0.6 has a standard error of about 0.008, so the tolerance of
        // 0.03 is nearly four of them.
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            play->addNewGift(c.vip, {100, 100});
            GiftSprite* gift = play->_lstGift.back();
            ++counts[gift->_typeGift];
            if (gift->_typeGift == GIFT_AMMO) ++guns[gift->getIndexBullet()];
        }
        for (const auto& [kind, share] : c.share)
            EXPECT_NEAR(counts[kind] / static_cast<double>(draws), share, 0.03) << c.vip << " " << kind;
        // Catches a kind that was not expected. An expected kind that never came has just been
        // added with 0 by counts[kind], and fails the share check instead.
        EXPECT_EQ(static_cast<int>(counts.size()), static_cast<int>(c.share.size()));
        for (const auto& [gun, n] : guns) {
            EXPECT_GE(gun, 1);
            EXPECT_LE(gun, 4);
        }
    }
}

TEST_F(PlayLifecycleTest, HoleWavesComeWhileTheMarineIsNearAndStopWhilePaused) {
    // Loop 2, num 3: six aliens over two active ticks, none afterwards.
    load("Hole", {M::hole(400, 300, 50, 2, 3, 0, 0, 40)});
    // The hole stands 100 units from the marine, who does not move, so it stays in reach for the
    // whole test.
    finishIntro();
    // Spawned aliens may bite the marine at once, so count them as they come.
    auto spawned = [this] { return h->logCount("INDEX MONSTER 0"); };
    // Reaches the first tick: one wave of 3.
    h->stepSeconds(8);
    EXPECT_EQ(spawned(), 3u);
    // A pause over a whole tick spawns nothing and uses no wave.
    play->pauseGame();
    // Longer than a tick, so a hole that kept counting under the pause would have spent its second
    // wave.
    h->stepSeconds(9);
    EXPECT_EQ(spawned(), 3u);
    play->resumeGame();
    h->stepSeconds(8.1);
    EXPECT_EQ(spawned(), 6u);
    // Two more ticks pass, but both loops are used up: 2 x 3 = 6 stays the total.
    h->stepSeconds(16);
    EXPECT_EQ(spawned(), 6u);
}

TEST_F(PlayLifecycleTest, AliensStopAtTheirLimitHoweverManyAHoleOrTheMapAsksFor) {
    // A map with more aliens than a level may have, and a hole that sends thousands a wave.
    std::vector<MapObject> objects(300, M::alien(900, 800, 0));
    objects.push_back(M::hole(400, 300, 50, 1, 5000, 0, 0, 40));
    load("Hole", objects);
    // The map asks for 300, so 44 are already turned away while the level loads.
    EXPECT_EQ(play->_lstMonster.size(), GameRules::kMaxLiveAliens);
    finishIntro();
    h->stepSeconds(8.5);
    EXPECT_LE(play->_lstMonster.size(), GameRules::kMaxLiveAliens);
    // Said once, although aliens are refused both at loading and again when the wave of 5000
    // comes.
    EXPECT_EQ(h->logCount("ALIEN LIMIT 256 REACHED: NO MORE ALIENS"), 1u);
}

TEST_F(PlayLifecycleTest, HoleFarFromTheMarineStaysIdle) {
    load("Hole", {M::hole(1000, 800, 50, 2, 3, 0, 0, 40)});
    finishIntro();
    // Covers two ticks of eight seconds. This hole is about 860 units from the marine, against 100
    // in the test above that spawns.
    h->stepSeconds(17);
    EXPECT_EQ(h->logCount("INDEX MONSTER 0"), 0u);
}

TEST_F(PlayLifecycleTest, SpawnedAliensTakeConsecutiveTagsAndFlyingGoldGoesUp) {
    load();
    // Read before spawning: the first new alien takes the tag after the last one used, the second
    // the tag after that.
    const int next = play->_tagObject + 1;
    play->addNewMonster(500, 500, 1);
    play->addNewMonster(500, 600, 2);
    EXPECT_NE(mapChild(next), nullptr);
    EXPECT_NE(mapChild(next + 1), nullptr);
    EXPECT_TRUE(h->logContains("INDEX MONSTER 2"));

    play->addFlyGold("+50$", {200, 200});
    eng::Node* text = play->_tileMap->children().back();
    // The text removes itself from the map when its flight ends; without this hold it could be
    // freed before the checks on its parent and opacity.
    text->retain();
    EXPECT_EQ(text->localZOrder(), 1000);
    h->stepSeconds(0.5);
    // Half a second lifts it by 25, from 200 to 225.
    EXPECT_NEAR(text->position().y, 225, 0.01);
    h->stepSeconds(0.55);
    EXPECT_EQ(text->parent(), nullptr);
    EXPECT_EQ(text->opacity(), 0);
    text->release();
}

}  // namespace
