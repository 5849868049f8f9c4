// What a fight shows and sounds on the real screen: a hit on the marine, low health, and that
// none of it draws from the game's random generator.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/BulletSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/Definition.h"
#include "game/hud/BarTopSprite.h"
#include "game/hud/DangerLayer.h"
#include "game/hud/Joystick.h"

namespace {

using M = FixtureMap;

// Share of the pixels of two screenshots that differ clearly (more than 24 in any channel).
double changedShare(const sktest::PngImage& a, const sktest::PngImage& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.width() == 0) return 0;
    long changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const eng::Color4 p = a.at(x, y), q = b.at(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            changed += d > 24;
        }
    return static_cast<double>(changed) / (static_cast<double>(a.width()) * a.height());
}

// Share of a rectangle's pixels at least 60 brighter (mean of R, G, B) in the second screenshot.
double brightenedShare(const sktest::PngImage& a, const sktest::PngImage& b, const sktest::PixelRect& r) {
    long brighter = 0, all = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x, ++all) {
            const eng::Color4 p = a.at(x, y), q = b.at(x, y);
            brighter += (q.r + q.g + q.b) - (p.r + p.g + p.b) >= 180;
        }
    return all > 0 ? static_cast<double>(brighter) / static_cast<double>(all) : 0;
}

class CombatFeedbackTest : public PlayFixture {
protected:
    void load() {
        useFixtureMaps();
        FixtureMap map;
        map.rects = {M::wall(0, 0, 1280, 32)};
        map.mission = {M::marine(600, 500), M::alien(1100, 850, 0)};
        writeMap(1, map);
        ASSERT_NE(start(1), nullptr);
        finishIntro();
        takeSounds();
    }
    // An alien bullet that has reached the marine, as the contact handler sees it.
    void bulletHitsMarine(int damage) {
        auto* bullet = new BulletSprite();
        ASSERT_TRUE(bullet->init(play->_marine->position(), {0, 2}, play->_tagBulletMonster, "alienshoot.png", damage));
        play->_tileMap->addChild(bullet, 15, play->_tagBulletMonster++);
        bullet->release();
        play->checkContackBody(eng::PhysicsBody::of(bullet), eng::PhysicsBody::of(play->_marine.get()));
    }
    DangerLayer* danger() const { return play->_danger; }
    // A marine bullet that has reached this alien.
    void bulletHitsAlien(MonsterSprite* alien) {
        play->_marine->stopAllActions();
        play->_marine->_countFire = 5;
        const int tag = play->_tagBullet;
        play->fireBullet();
        play->checkContackBody(eng::PhysicsBody::of(mapChild(tag)), eng::PhysicsBody::of(alien));
    }
    // The screen pixels (origin top left) of a node's box on the 800 x 480 screen.
    static sktest::PixelRect onScreen(const eng::Node* node) {
        const eng::Rect box = node->boundingBox();
        const eng::Vec2 low = node->parent()->convertToWorldSpace({box.minX(), box.minY()});
        const eng::Vec2 high = node->parent()->convertToWorldSpace({box.maxX(), box.maxY()});
        return {static_cast<int>(low.x), static_cast<int>(480 - high.y), static_cast<int>(high.x - low.x),
                static_cast<int>(high.y - low.y)};
    }
};

// Every hit: at least 2 % of the screen changes, for at least 100 ms, with the shake on (the
// profile's default) or off; the marine flashes red and the hurt sound plays. Without the hit the
// same frames change far less.
TEST_F(CombatFeedbackTest, AHitOnTheMarineChangesTheScreenForAtLeastATenthOfASecond) {
    for (bool shake : {true, false}) {
        SCOPED_TRACE(shake ? "shake on" : "shake off");
        load();
        Definition::setShake(shake);
        const sktest::PngImage calm = h->screenshot();
        h->step(6);
        EXPECT_LT(changedShare(calm, h->screenshot()), 0.005) << "the level alone changes the screen";

        const sktest::PngImage before = h->screenshot();
        bulletHitsMarine(5);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"hurt.wav"});
        EXPECT_NE(play->_marine->color(), (eng::Color3{255, 255, 255}));
        EXPECT_EQ(danger()->isShaking(), shake);
        // Frames 1 to 6 after the hit: 100 ms.
        double least = 1;
        for (int frame = 1; frame <= 6; ++frame) {
            h->step();
            least = std::min(least, changedShare(before, h->screenshot()));
        }
        std::printf("%s: at least %.1f %% of the screen changed for 100 ms\n", shake ? "shake on" : "shake off",
                    least * 100);
        EXPECT_GE(least, 0.02);
        // Half a second later the screen is calm again and the marine has its own colours.
        h->stepSeconds(0.5);
        EXPECT_LT(changedShare(before, h->screenshot()), 0.005);
        EXPECT_EQ(play->_marine->color(), (eng::Color3{255, 255, 255}));
        EXPECT_FALSE(danger()->isShaking());
    }
}

// Below a quarter of health the screen's edges stay red and pulse, the top bar's fill pulses and
// a heartbeat sounds, again and again, until health rises; a pause stops it.
TEST_F(CombatFeedbackTest, LowHealthPulsesTheBarAndTheEdgesAndBeatsUntilHealthRises) {
    load();
    const sktest::PngImage healthy = h->screenshot();
    _barTop->addHeath(-185);  // 65 of 250 left: not yet below a quarter
    h->step(2);
    EXPECT_FALSE(danger()->isLowHealth());
    _barTop->addHeath(-16);  // 49
    h->step();
    EXPECT_TRUE(danger()->isLowHealth());
    EXPECT_TRUE(_barTop->isLowHealthShown());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"heartbeat.wav"});
    for (int beat = 1; beat <= 3; ++beat) {
        h->step(DangerLayer::kHeartbeatFrames);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"heartbeat.wav"}) << beat;
    }
    const double edges = changedShare(healthy, h->screenshot());
    std::printf("low health: %.1f %% of the screen changed\n", edges * 100);
    EXPECT_GE(edges, 0.02);

    _barTop->autoAddHeath(100);
    h->stepSeconds(2.1);
    EXPECT_FALSE(danger()->isLowHealth());
    EXPECT_FALSE(_barTop->isLowHealthShown());
    EXPECT_LT(changedShare(healthy, h->screenshot()), 0.01);

    _barTop->addHeath(-100);
    h->step();
    ASSERT_TRUE(danger()->isLowHealth());
    play->pauseGame();
    h->step();
    EXPECT_FALSE(danger()->isLowHealth());
}

// A bullet that does not kill flashes the alien white for about 60 ms, on the screen, and leaves a
// small health bar above it, level whichever way the alien turns; each hit shortens the bar. A kill
// has its own burst and sound.
TEST_F(CombatFeedbackTest, AHitAlienFlashesWhiteAndShowsItsHealthAKillBurstsItsOwnWay) {
    useFixtureMaps();
    FixtureMap map;
    map.mission = {M::marine(600, 500), M::alien(740, 470, 9), M::alien(1200, 900, 0)};
    writeMap(1, map);
    ASSERT_NE(start(1), nullptr);
    MonsterSprite* alien = play->_lstMonster.at(0);
    EXPECT_FALSE(alien->isHealthBarShown());
    const sktest::PixelRect box = onScreen(alien);
    const sktest::PngImage before = h->screenshot();
    takeSounds();
    bulletHitsAlien(alien);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"fire1.WAV", "alienhit.wav"}));
    EXPECT_TRUE(alien->isFlashing());
    h->step();
    const double lit = brightenedShare(before, h->screenshot(), box);
    std::printf("%.0f %% of the alien's box lit up by its flash\n", lit * 100);
    EXPECT_GE(lit, 0.2);
    h->step(3);  // 67 ms
    EXPECT_FALSE(alien->isFlashing());
    EXPECT_LT(brightenedShare(before, h->screenshot(), box), 0.02);

    ASSERT_TRUE(alien->isHealthBarShown());
    const float first = alien->healthBarShare();
    EXPECT_FLOAT_EQ(first, 52.0f / 55);
    bulletHitsAlien(alien);
    EXPECT_LT(alien->healthBarShare(), first);
    for (float turn : {0.0f, 90.0f, 200.0f, 315.0f}) {
        alien->setRotation(turn);
        alien->move({0, 0.001f});  // a step that turns it back toward "up" and lays the bar out again
        alien->setRotation(turn);
        alien->showHit();
        const eng::Node* bar = alien->children().back();
        const eng::Vec2 centre =
            alien->convertToWorldSpace({alien->contentSize().width / 2, alien->contentSize().height / 2});
        const eng::Vec2 at = bar->parent()->convertToWorldSpace(bar->position());
        EXPECT_NEAR(at.x, centre.x, 0.5) << turn;
        EXPECT_GT(at.y, centre.y + alien->contentSize().height / 2) << turn;
        EXPECT_NEAR(std::fmod(alien->rotation() + bar->rotation() + 360, 360), 0, 0.01) << turn;
    }

    alien->_heath = 1;
    takeSounds();
    const size_t mapChildren = play->_tileMap->childCount();
    bulletHitsAlien(alien);
    EXPECT_FALSE(alien->isHealthBarShown());
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"fire1.WAV", "aliendeath.wav"}));
    // The bullet and the kill's burst.
    EXPECT_EQ(play->_tileMap->childCount(), mapChildren + 2);
}

// An alien under a stick's ring: the ring and its knob fade while it is there, so the alien shows
// through, and come back when it has gone; the other stick stays as it is.
TEST_F(CombatFeedbackTest, AStickFadesWhileAnAlienIsUnderItsRing) {
    useFixtureMaps();
    FixtureMap map;
    // The view rests in the map's bottom-left corner: map and screen points are the same.
    map.mission = {M::marine(300, 300), M::alien(95, 103, 0), M::alien(1200, 900, 0)};
    writeMap(1, map);
    ASSERT_NE(start(1), nullptr);
    h->step(12);
    EXPECT_TRUE(_control->isSeeThrough());
    EXPECT_FALSE(_controlFire->isSeeThrough());
    EXPECT_EQ(_control->getChildByName("bgControl")->opacity(), Joystick::kSeeThroughOpacity);
    MonsterSprite* alien = play->_lstMonster.at(0);
    const sktest::PngImage through = h->screenshot();
    alien->setVisible(false);
    // The alien shows through the faded ring: hiding it changes what is drawn there.
    EXPECT_GT(changedShare(through, h->screenshot()), 0.001);
    alien->setVisible(true);

    alien->addHeath(-100);
    play->_lstMonster.eraseObject(alien);
    h->step(12);
    EXPECT_FALSE(_control->isSeeThrough());
    EXPECT_EQ(_control->getChildByName("bgControl")->opacity(), 255);
}

// The flashes and the shake draw no random number: the game's sequence after a hit is the one it
// would have been without it.
TEST_F(CombatFeedbackTest, TheFeedbackLeavesTheGamesRandomSequenceAlone) {
    load();
    eng::Random::seed(42);
    h->step(30);
    const int without = eng::Random::between(0, 1000000);
    eng::Random::seed(42);
    bulletHitsMarine(5);
    h->step(30);
    EXPECT_EQ(eng::Random::between(0, 1000000), without);
}

}  // namespace
