// A level's lifecycle: reload, the intro, pause and resume, restart and the level end.
#include "game/play/PlayScene.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/AppContent.h"
#include "game/data/Definition.h"
#include "game/data/GameRules.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/dialogs/PauseDialog.h"
#include "game/hud/BarTopSprite.h"
#include "game/hud/DangerLayer.h"
#include "game/hud/Joystick.h"
#include "game/platform/AdmobHelper.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayHelpers.h"

using play::formatted;
using play::visibleSize;

void PlayScene::reload() {
    AdmobHelper::loadAd();
    clearLevel();
    eng::TileMap* map = openLevelMap();
    if (!map) return;
    placeLevel(map);
    eng::Node* intro = makeIntro();
    resetControls();
    buildGunList();
    startIntro(intro);
    ENG_LOG("RELOAD LEVEL: %d", _currLevel);
}

void PlayScene::clearLevel() {
    if (_tileMap) _tileMap->removeAllChildren(true);
    removeChildByName("MainNode", true);
    _tileMap = nullptr;
    // A restart during the intro: the old text must not end, and start, the new level early.
    removeChildByName("TEXT_INTRO", true);

    _lstGift.clear();
    _lstItem->clear();
    _lstMonster.clear();
    liveAliens_.clear();

    _tagBullet = TagRange::kMarineBulletFirst;
    _tagBulletMonster = TagRange::kAlienBulletFirst;
    _tagObject = TagRange::kObjectBase;
    levelEnded_ = false;
    paused_ = false;
    alienLimitReached_ = false;
}

eng::TileMap* PlayScene::openLevelMap() {
    const std::string file = formatted(kMapFile, _currLevel);
    eng::TileMap* map = eng::TileMap::create(file);
    if (!map) {
        leaveBrokenLevel(file, "cannot be read");
        return nullptr;
    }
    for (const char* group : {"rects", "gift", "mission"}) {
        if (!map->objectGroup(group)) {
            leaveBrokenLevel(file, (std::string("has no object group \"") + group + "\"").c_str());
            return nullptr;
        }
    }
    // Without its marine a level has nobody to steer or to fire.
    const auto& missionObjects = map->objectGroup("mission")->objects;
    if (std::none_of(missionObjects.begin(), missionObjects.end(),
                     [](const eng::TmxObject& o) { return o.has("marine"); })) {
        leaveBrokenLevel(file, "has no marine");
        return nullptr;
    }
    return map;
}

void PlayScene::placeLevel(eng::TileMap* map) {
    _tileMap = map;
    _numKill = 0;
    _currMarine = Definition::getCurrMarine();
    refreshAnimExploGun(_currMarine);

    loadMission();

    _tileMap->addChild(_marine, 50);
    const eng::Size mapTiles = _tileMap->mapSize();
    const eng::Size tile = _tileMap->tileSize();
    eng::Action* follow =
        eng::Follow::create(_marine, eng::Rect(0, 0, mapTiles.width * tile.width, mapTiles.height * tile.height));
    follow->setTag(TagRange::kActionFollowMarine);
    _tileMap->runAction(follow);
    addChild(_tileMap, 0, "MainNode");
    // Every body of the level is on the map: the physics lives in the map's coordinates, so the
    // map scrolling under Follow moves none of them. They settle there now, not in the level's
    // first frame.
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene())) {
        world->setFrame(_tileMap);
        world->settle();
    }
}

eng::Node* PlayScene::makeIntro() const {
    const char* introText = _stateMission == MISSION_KILLING     ? "KILL ALL ALIEN"
                            : _stateMission == MISSION_ANTI_HOLE ? "ANTI ALL ALIEN HOLE"
                                                                 : "FIND ITEM";
    // Without its font the intro still runs its course, on an empty node, and starts the level.
    eng::Node* intro = eng::Label::create(introText, AppContent::kFontText);
    return intro ? intro : eng::Node::create();
}

void PlayScene::resetControls() {
    _barTop->reload(_currLevel, _marine->_heath);
    _danger->reset();
    // Fingers still down from the last level (on the result button, or a restart) steer nothing
    // here: a stick follows only a touch that begins in this level.
    for (Joystick* stick : {_control, _controlFire}) {
        stick->handleLastTouch();
        stick->setDefaultId();
        stick->resetJoystick();
    }
    _isFiring = false;
    // Each level starts unpaused, so the pause box goes if a restart left it up.
    if (auto* pause = dynamic_cast<PauseDialog*>(getChildByName("PAUSE")); pause && pause->isVisible())
        pause->closeDialog();
}

std::array<eng::Vec2, 3> PlayScene::introPath(eng::Size visible) {
    const float w = visible.width;
    const float h = visible.height;
    return {eng::Vec2(w / 2 - 50, h / 2), eng::Vec2(w / 2 + 50, h / 2), eng::Vec2(w + 200, h / 2)};
}

void PlayScene::startIntro(eng::Node* intro) {
    const eng::Size size = visibleSize();
    const std::array<eng::Vec2, 3> path = introPath(size);
    introMoves_ = {eng::MoveTo::create(0.5, path[0]), eng::MoveTo::create(1.0, path[1]),
                   eng::MoveTo::create(0.5, path[2])};
    intro->setPosition(-200, size.height / 2);
    intro->runAction(eng::Sequence::create({introMoves_[0].get(), introMoves_[1].get(), introMoves_[2].get(),
                                            eng::CallFunc::create([this] { doneShowText(); })}));
    addChild(intro, 100, "TEXT_INTRO");
}

void PlayScene::leaveBrokenLevel(const std::string& file, const char* reason) {
    ENG_LOG("LEVEL MAP %s %s: LEAVING THE LEVEL", file.c_str(), reason);
    unscheduleLevelTimers();
    // Timers wait until the layer runs, so this pops the play scene even when the first level is
    // broken and the scene has not been pushed yet.
    scheduleOnce(
        "leaveBrokenLevel", [](float) { eng::Director::instance().popScene(); }, 0);
}

void PlayScene::doneShowText() {
    removeChildByName("TEXT_INTRO", true);
    // A pause or a level end during the intro keeps the level still; resume starts it.
    if (!paused_ && !levelEnded_) scheduleLevelTimers();
    ENG_LOG("DONE SHOWING TEXT");
}

void PlayScene::setHolesStopped(bool stopped) {
    if (_stateMission != MISSION_ANTI_HOLE) return;
    for (ItemSprite* item : *_lstItem) item->stopAutoRun(stopped);
}

void PlayScene::pauseGame() {
    // An ended level shows its result and nothing else; a paused one is paused already.
    if (levelEnded_ || paused_) return;
    auto* dialog = dynamic_cast<PauseDialog*>(getChildByName("PAUSE"));
    // The last level's result still sliding away gives the screen to the pause box at once.
    if (auto* result = dynamic_cast<CompleteDialog*>(getChildByName("COMPLETED")); result && result->isLeaving())
        result->parkAtOnce();
    SoundGame::playClick();
    _barTop->enableTouched(false);
    unscheduleLevelTimers();
    setHolesStopped(true);
    paused_ = true;
    if (dialog) dialog->showDialog();
    SoundGame::playShowPause();
}

void PlayScene::resumeGame() {
    paused_ = false;
    // A level that ended while paused (a bullet still in flight) stays ended under its result.
    if (levelEnded_) return;
    // Resumed during the intro, the level starts when the intro ends.
    if (!getChildByName("TEXT_INTRO")) scheduleLevelTimers();
    setHolesStopped(false);
    _barTop->enableTouched(true);
}

void PlayScene::restartGame() {
    reload();
    ENG_LOG("RESTART WITH LEVEL: %d", _currLevel);
}

int PlayScene::rateLevel() const {
    const bool healthy = _barTop->getHeath() > static_cast<float>(_barTop->getMaxHeath() / 2);
    const int seconds = _barTop->getTimer();
    const GameRules::LevelRating& rating = seconds <= GameRules::kFastLevelSeconds   ? GameRules::kFastRating
                                           : seconds <= GameRules::kSlowLevelSeconds ? GameRules::kSlowRating
                                                                                     : GameRules::kLateRating;
    return healthy ? rating.healthy : rating.hurt;
}

void PlayScene::gameOver(bool isGameOver) {
    // One level end is handled once: a bullet still in flight may report the death again.
    if (levelEnded_) return;
    levelEnded_ = true;

    if (isGameOver) {
        _marine->death();
        SoundGame::playGameOver();
        setHolesStopped(true);
    } else {
        SoundGame::playShowPause();
    }
    auto* dialog = dynamic_cast<CompleteDialog*>(getChildByName("COMPLETED"));
    _barTop->enableTouched(false);
    unscheduleLevelTimers();
    // Ended while paused, or just resumed with the box still sliding away (a bullet in flight):
    // the result replaces the pause box, which goes at once so that only one dialog is ever shown
    // and answers touches.
    paused_ = false;
    if (auto* pause = dynamic_cast<PauseDialog*>(getChildByName("PAUSE")); pause && pause->isVisible())
        pause->hideAtOnce();

    const int rating = rateLevel();
    // The ammunition, the gold and what the dialog stores (the next level, the stars) are one
    // change of the profile.
    Definition::Transaction levelEnd;
    saveAmmo();
    const int gold = _barTop->getGold();
    Definition::addMoney(gold);
    if (!isGameOver) Definition::addMoney(rating * GameRules::kGoldPerRatingPoint);
    if (dialog) dialog->show(isGameOver, rating, _barTop->getTimer(), _numKill, gold, _currLevel + 1);
}

void PlayScene::setLevel(int level) { _currLevel = level; }

void PlayScene::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back) return;
    // The phone's back key pauses play and, with the pause box up, resumes as its resume button.
    auto* pause = dynamic_cast<PauseDialog*>(getChildByName("PAUSE"));
    if (paused_) {
        if (pause) pause->resumeCallback(this);
        return;
    }
    pauseGame();
}
