#pragma once
// The play layer: one level at a time on a tile map, level after level, for as long as its scene
// is on the stack. The parts that outlive a level (marine, top bar, sticks, gun arrows, gun frame,
// dialogs, contact listener) are made once by init(); reload() throws the map away with everything
// on it and builds level _currLevel from its level map. Its operations live in one file per concern:
// PlayScene.cpp (set-up), PlaySceneSteering, PlaySceneMap, PlaySceneContacts, PlaySceneGuns,
// PlaySceneSpawns and PlaySceneLifecycle.
#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/actions/MoveTo.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/Layer.h"
#include "game/actors/TypeOfItem.h"
#include "game/data/AppContent.h"
#include "game/data/GameRules.h"
#include "game/data/MapFormat.h"
#include "game/data/PhysicsCode.h"
#include "game/data/StateMission.h"

namespace eng {
class MenuItem;
class PhysicsBody;
class PhysicsContact;
class PhysicsContactListener;
class Ref;
class Scene;
class Sprite;
class TileMap;
struct TmxObject;
class Touch;
}  // namespace eng

class BarTopSprite;
class DangerLayer;
class GiftSprite;
class ItemSprite;
class Joystick;
class MarineSprite;
class MonsterSprite;

// Shared by the play layer's operations; they always refer to the most recently set-up play layer
// and are cleared when that layer goes.
extern BarTopSprite* _barTop;
extern Joystick* _control;
extern Joystick* _controlFire;
extern eng::RefVector<ItemSprite>* _lstItem;
// Where the next frame's alien scan goes on in _lstMonster.
extern int iUpdate;

class PlayScene : public eng::Layer {
public:
    // The level the next reload() builds; written by createScene and setLevel.
    static int _currLevel;

    // Back to a fresh process: level 1 next, the shared pointers above cleared, the scan from the
    // first alien. Run with no play layer left.
    static void resetForNewRun();

    // A scene with a physics world (no gravity) holding a new play layer for this level.
    [[nodiscard]] static eng::Scene* createScene(int level);
    [[nodiscard]] static PlayScene* create();

    PlayScene();
    ~PlayScene() override;
    [[nodiscard]] bool init() override;
    // The contact listener hears while the layer is in the running scene.
    void onEnter() override;
    void onExit() override;
    // The view's size changed during play: everything placed from the visible size goes where a
    // start at the new size puts it, and what is on its way there (a pause or result box sliding,
    // the intro text) goes on to the new places over the time it has left; nothing of the level's
    // state changes. The map's follow reads the visible size each frame and keeps the marine in
    // view by itself.
    void layOutForView();
    // A level made just before the size changed comes on after the change was told: it is laid
    // out for the size it comes on at.
    void onEnterTransitionFinished() override;

    // --- touches: only whether the fire stick is held, and giving the sticks their idle ids back
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // A cancelled touch lets go of its stick as an ended one does, and stops the firing.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // --- timers of a running level
    // Every 0.01 s: moves the marine by the move stick, fires while the fire stick is held.
    void updateMarine(float dt);
    // Every 0.02 s: alien scan, marine walk, proximity checks.
    void updateGame(float dt);

    // --- level map
    void loadMission();

    // --- contacts
    bool onContactBegin(const eng::PhysicsContact& contact);
    bool checkContackBody(eng::PhysicsBody* first, eng::PhysicsBody* second);
    void checkContactElements();

    // --- guns
    void fireBullet();
    bool fireAmmo();
    void changeToGun(int index);
    void nextGun(eng::Ref* sender);
    void previousGun(eng::Ref* sender);
    void refreshAnimExploGun(int kind);

    // --- spawns
    void addNewMonster(int x, int y, int kind);
    // The most live aliens the level holds (GameRules::kMaxLiveAliens); the crowd benchmarks raise
    // it to measure the physics past what a level is allowed.
    void setAlienLimit(size_t limit) { alienLimit_ = limit; }
    bool hasRoomForAliens() const { return _lstMonster.size() < alienLimit_; }
    void addNewGift(bool vip, eng::Vec2 position);
    // The gift of a box of the map's own coins: gold worth `gold`, no draw.
    void addGoldGift(int gold, eng::Vec2 position);
    void addNewExplosion(eng::Vec2 position);
    void addKillBurst(eng::Vec2 position);
    void addFlyGold(const char* text, eng::Vec2 position);

    // --- level lifecycle
    void reload();
    void doneShowText();
    void pauseGame();
    void resumeGame();
    void restartGame();
    void gameOver(bool isGameOver);
    void setLevel(int level);
    // Between pauseGame and resumeGame (or the level's end, or the next reload).
    bool isPaused() const { return paused_; }
    // The back key: pauses a running level, resumes a paused one; nothing once the level ended.
    void onKeyReleased(eng::KeyCode key) override;

    // Tag given to the next alien bullet (2000 .. 3000).
    int _tagBulletMonster = TagRange::kAlienBulletFirst;
    // Tag given to the next marine bullet (1000 .. 1999).
    int _tagBullet = TagRange::kMarineBulletFirst;
    // Tag counter of map objects and aliens, incremented before each use.
    int _tagObject = TagRange::kObjectBase;
    // Aliens killed by marine bullets in this level.
    int _numKill = 0;
    // The profile's selected marine when the level was loaded.
    int _currMarine = 0;
    // True while the fire stick holds a touch.
    bool _isFiring = false;
    // Index into _lstGun and _lstAmmo of the gun in hand.
    int _currGun = 0;
    // Marine kinds usable in this level (kind 0 first) and the bullets left for each.
    std::vector<int> _lstGun;
    std::vector<int> _lstAmmo;
    eng::Sprite* _frameGun = nullptr;
    // Gifts lying on the map, oldest first.
    eng::RefVector<GiftSprite> _lstGift;
    // Live aliens, in creation order.
    eng::RefVector<MonsterSprite> _lstMonster;  // changed through addNewMonster, dropAlien and reload only
    // Cached animation shown where a marine bullet bursts.
    const char* _animExploGun = AppContent::kGunBlast;
    StateMission _stateMission = MISSION_KILLING;
    // Made once; every level puts it on its own map, so the layer keeps it alive in between.
    eng::RefPtr<MarineSprite> _marine;
    // The level's map, the layer's child "MainNode"; null until the first reload.
    eng::TileMap* _tileMap = nullptr;
    // The hurt flashes, the shake and the low-health warnings, over the map and under the controls.
    DangerLayer* _danger = nullptr;

    // A level end (won or lost) has been handled; a second report of it changes nothing.
    bool isLevelEnded() const { return levelEnded_; }

    // The ammunition count shown for the starter's gun, which has no count: "∞" in UTF-8.
    static constexpr const char* kUnlimitedAmmo = "\xE2\x88\x9E";

    // Map of a level, by its number from 1.
    static constexpr const char* kMapFile = "resources/tileset/map%d.tmx";
    // The picture every level's tileset is cut from (as the maps name it), decoded ahead at start.
    static constexpr const char* kTilesPicture = "resources/tileset/tileset.png";

private:
    // How the level map's mission objects are placed, by the actor their row of the map format
    // (game/data/MapFormat.h) names; (x, y) is the point that row hands the actor.
    using MapObjectPlacer = void (PlayScene::*)(const eng::TmxObject& object, int x, int y);
    struct MapObjectKind {
        MapFormat::Actor actor;
        MapObjectPlacer place;
    };
    static const MapObjectKind kMapObjectKinds[];
    void placeMonster(const eng::TmxObject& object, int x, int y);
    void placeMarine(const eng::TmxObject& object, int x, int y);
    void placeHole(const eng::TmxObject& object, int x, int y);
    void placeItem(const eng::TmxObject& object, int x, int y);
    void placePayPoint(const eng::TmxObject& object, int x, int y);
    void placeMapItem(int x, int y, TypeOfItem type);

    // The parts of init's layout taken from the visible size.
    void placeHud();
    void guideCallback(eng::Ref* sender);
    eng::Node* mapChildOf(const eng::PhysicsBody* body) const;
    // Whether an alien is on _lstMonster, without a walk through the list.
    bool isLiveAlien(const MonsterSprite* monster) const;
    void dropAlien(MonsterSprite* monster);
    eng::MenuItem* gunArrow(const char* name) const;
    void buildGunList();
    // The gun in hand on the top bar (bullets left, gun icon) and on the gun frame.
    void showGunInHand();
    void showGunOnBar();
    void showGunIcon();
    void dropGunInHand();
    void addAmmoForGun(int kind);
    void saveAmmo();
    void burstMarineBullet(eng::Node* bullet);
    void burstAlienBullet(eng::Node* bullet);
    // What a player sees and hears of a hit on the marine, while the level is on.
    void feelMarineHit();
    // checkContackBody's rules, one per pair of body kinds: each true when the contact took part
    // in the rule.
    using ContactHandler = bool (PlayScene::*)(eng::PhysicsBody* first, eng::PhysicsBody* second);
    struct ContactRule {
        uint32_t first, second;
        ContactHandler apply;
    };
    static const ContactRule kContactRules[];
    // The marine's bullet on the map under the body's tag, unless it is already bursting.
    eng::Node* flyingMarineBullet(const eng::PhysicsBody* body) const;
    bool bulletHitsAlien(eng::PhysicsBody* first, eng::PhysicsBody* second);
    bool bulletHitsWall(eng::PhysicsBody* first, eng::PhysicsBody* second);
    bool bulletHitsBox(eng::PhysicsBody* first, eng::PhysicsBody* second);
    bool bulletHitsHole(eng::PhysicsBody* first, eng::PhysicsBody* second);
    bool alienBulletStops(eng::PhysicsBody* first, eng::PhysicsBody* second);
    bool alienBulletHitsMarine(eng::PhysicsBody* first, eng::PhysicsBody* second);
    bool alienTouchesMarine(eng::PhysicsBody* first, eng::PhysicsBody* second);
    // Every frame: a stick whose ring lies over a live alien fades until the alien has gone.
    void seeThroughSticks();
    void setHolesStopped(bool stopped);
    void scheduleLevelTimers();
    void unscheduleLevelTimers();
    int rateLevel() const;
    void leaveBrokenLevel(const std::string& file, const char* reason);
    // reload()'s steps, in its order: the last level cleared away, the map opened (null, after
    // leaving the level, when it cannot be played), the level placed on it, the bar and sticks
    // reset, and the intro text sent across.
    void clearLevel();
    eng::TileMap* openLevelMap();
    void placeLevel(eng::TileMap* map);
    eng::Node* makeIntro() const;
    void resetControls();
    void startIntro(eng::Node* intro);
    // Where the intro text's three moves end for the visible width: in, across the middle, out.
    static std::array<eng::Vec2, 3> introPath(eng::Size visible);

    std::unique_ptr<eng::RefVector<ItemSprite>> items_;
    // The aliens on _lstMonster, to look one up at each contact.
    std::unordered_set<const MonsterSprite*> liveAliens_;
    eng::RefPtr<eng::PhysicsContactListener> contactListener_;
    bool levelEnded_ = false;
    bool paused_ = false;
    size_t alienLimit_ = GameRules::kMaxLiveAliens;
    // The level has as many aliens as it may have; said once in the log.
    bool alienLimitReached_ = false;
    // The intro text's moves, sent to the new width's places when the view's size changes.
    std::array<eng::RefPtr<eng::MoveTo>, 3> introMoves_;
};
