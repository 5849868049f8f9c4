#include "game/data/AtlasFrames.h"
#include "game/play/PlayScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/actors/BoxSprite.h"
#include "game/actors/BulletSprite.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/app/AppContent.h"
#include "game/data/DataContent.h"
#include "game/data/DataMarine.h"
#include "game/data/Definition.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/dialogs/PauseDialog.h"
#include "game/hud/BarTopSprite.h"
#include "game/hud/Joystick.h"
#include "game/platform/AdmobHelper.h"
#include "game/platform/SoundGame.h"
#include "game/play/PhysicsCode.h"

BarTopSprite* _barTop = nullptr;
Joystick* _control = nullptr;
Joystick* _controlFire = nullptr;
eng::RefVector<ItemSprite>* _lstItem = nullptr;
int iUpdate = 0;

int PlayScene::_currLevel = 1;

namespace {

const char* const kFrameUpdate = "updateGame";
const char* const kMarineStep = "updateMarine";
// The engine turns clockwise; the game converts radians with this factor.
constexpr float kDegreesPerRadian = 57.29564f;
constexpr int kLockedMarine = 2;

std::string formatted(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A zero vector stays zero rather than becoming NaN.
eng::Vec2 normalized(eng::Vec2 v) {
    float length = v.length();
    return length > 0 ? v / length : eng::Vec2();
}

// The cached animation followed by the node's removal; a missing animation only removes.
eng::Sequence* animateThenRemove(const char* animation) {
    return eng::Sequence::create({eng::Animate::create(eng::AnimationCache::instance().animation(animation)),
                                  eng::RemoveSelf::create()});
}

eng::Size visibleSize() { return eng::Director::instance().visibleSize(); }

}  // namespace

eng::Scene* PlayScene::createScene(int level) {
    _currLevel = level;
    eng::Scene* scene = eng::Scene::create();
    eng::PhysicsWorld::createFor(scene)->setGravity({0, 0});
    if (PlayScene* layer = PlayScene::create()) scene->addChild(layer);
    return scene;
}

PlayScene* PlayScene::create() {
    auto* layer = new PlayScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PlayScene::PlayScene() = default;

PlayScene::~PlayScene() {
    // The shared pointers must not outlive the layer whose parts they name.
    if (_lstItem == items_.get()) {
        _lstItem = nullptr;
        _barTop = nullptr;
        _control = nullptr;
        _controlFire = nullptr;
    }
}

bool PlayScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size size = visibleSize();
    const float w = size.width;
    const float h = size.height;

    items_ = std::make_unique<eng::RefVector<ItemSprite>>();
    _lstItem = items_.get();

    auto* marine = new MarineSprite();
    marine->init();
    _marine = marine;
    marine->release();

    contactListener_ = eng::PhysicsContactListener::create();
    contactListener_->onContactBegin = [this](const eng::PhysicsContact& contact) { onContactBegin(contact); };

    auto* bar = new BarTopSprite(this);
    bar->init();
    _barTop = bar;
    bar->setPosition(w / 2, h - 17);
    addChild(bar, 100);
    bar->release();

    auto* control = new Joystick();
    control->init(40, 40, Joystick::kMoveId);
    _control = control;
    addChild(control, 50);
    control->release();

    auto* controlFire = new Joystick();
    controlFire->init(static_cast<int>(w - 190), 40, Joystick::kFireId);
    _controlFire = controlFire;
    addChild(controlFire, 50);
    controlFire->release();

    auto* guide = eng::MenuItem::create(atlasSprite("btnGuide1.png"), atlasSprite("btnGuide2.png"), nullptr,
                                        [this](eng::Ref* sender) { guideCallback(sender); });
    guide->setPosition(w - 35, 190);
    guide->setName("GUIDE_BUTTON");

    auto* right = eng::MenuItem::create(atlasSprite("arrow1.png"), atlasSprite("arrow2.png"),
                                        atlasSprite("arrow3.png"), [this](eng::Ref* sender) { nextGun(sender); });
    right->setName("RIGHT_GUN");
    right->setPosition(w - 40, 30);
    right->setRotation(180);

    auto* left = eng::MenuItem::create(atlasSprite("arrow1.png"), atlasSprite("arrow2.png"),
                                       atlasSprite("arrow3.png"), [this](eng::Ref* sender) { previousGun(sender); });
    left->setName("LEFT_GUN");
    left->setPosition(w - 190, 30);

    auto* menu = eng::Menu::create({guide, left, right});
    menu->setPosition(0, 0);

    _frameGun = atlasSprite("frameGun.png");
    _frameGun->setPosition(w - 115, 20);
    _frameGun->setName("FRAME_GUN");
    eng::Sprite* icon = atlasSprite(DataContent::kGunPictures.name(Definition::getCurrMarine() + 1));
    icon->setPosition(38.5f, 15);
    icon->setName("IC_GUN");
    _frameGun->addChild(icon);
    addChild(_frameGun, 30);

    addChild(menu, 30, "MENU");

    setTouchEnabled(true);

    addChild(CompleteDialog::create(this), 60, "COMPLETED");
    addChild(PauseDialog::create(this), 50, "PAUSE");

    reload();
    return true;
}

void PlayScene::onEnter() {
    eng::Layer::onEnter();
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene())) world->addContactListener(contactListener_, this);
}

void PlayScene::onExit() {
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene())) world->removeContactListener(contactListener_);
    eng::Layer::onExit();
}

// ---------------------------------------------------------------- touches

void PlayScene::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        if (touch->id() == _controlFire->_touchId) {
            _isFiring = true;
            break;
        }
    }
}

void PlayScene::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        if (touch->id() == _controlFire->_touchId) {
            _isFiring = false;
            _controlFire->setDefaultId();
        } else if (touch->id() == _control->_touchId) {
            _control->setDefaultId();
        }
    }
}

void PlayScene::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        for (Joystick* stick : {_controlFire, _control}) {
            if (touch->id() == stick->_touchId) {
                stick->handleLastTouch();
                stick->setDefaultId();
            }
        }
    }
    // The stick may have let go of the touch itself before this layer heard of it.
    if (!_controlFire->getIsWorking()) _isFiring = false;
}

// ---------------------------------------------------------------- timers

void PlayScene::updateMarine(float) {
    _marine->setPosition(_marine->position() + _control->_velocity * 1.2f);
    if (_isFiring) {
        const eng::Vec2 aim = _controlFire->_velocity;
        const float angle = std::atan2(aim.y, aim.x);
        _marine->_direction = {std::cos(angle), std::sin(angle)};
        fireBullet();
    }
}

void PlayScene::updateGame(float) {
    const eng::Vec2 marinePos = _marine->position();
    if (iUpdate >= static_cast<int>(_lstMonster.size())) iUpdate = 0;
    while (iUpdate < static_cast<int>(_lstMonster.size())) {
        MonsterSprite* monster = _lstMonster.at(static_cast<size_t>(iUpdate));
        if (!monster->boundingBox().intersectsCircle(marinePos, 230)) {
            ++iUpdate;
            continue;
        }
        const eng::Vec2 step = normalized(marinePos - monster->position()) * 2;
        monster->move(step);
        if (!monster->boundingBox().intersectsCircle(marinePos, 160)) {
            ++iUpdate;
            continue;
        }
        if (monster->getIsFire()) {
            if (monster->fire(_tileMap, step, _tagBulletMonster)) {
                ++_tagBulletMonster;
                if (_tagBulletMonster > TagBulletMonsterLast) _tagBulletMonster = TagBulletMonsterFirst;
            }
        } else {
            monster->move(step * 5);
        }
        ++iUpdate;
        break;
    }

    const eng::Vec2 walk = _control->_velocity;
    if (walk != eng::Vec2()) {
        if (_controlFire->_touchId == Joystick::kFireId) _marine->_direction = walk;
        _marine->move();
    }

    checkContactElements();
}

void PlayScene::scheduleLevelTimers() {
    schedule(kFrameUpdate, [this](float dt) { updateGame(dt); }, 0.02);
    schedule(kMarineStep, [this](float dt) { updateMarine(dt); }, 0.01);
}

void PlayScene::unscheduleLevelTimers() {
    unschedule(kFrameUpdate);
    unschedule(kMarineStep);
}

// ---------------------------------------------------------------- level map

void PlayScene::loadMission() {
    for (const eng::ValueMap& rect : _tileMap->objectGroup("rects")->objects) {
        const int x = eng::valueAt(rect, "x").asInt();
        const int y = eng::valueAt(rect, "y").asInt();
        const int width = eng::valueAt(rect, "width").asInt();
        const int height = eng::valueAt(rect, "height").asInt();
        eng::Sprite* wall = eng::Sprite::create();
        wall->setPosition(static_cast<float>(x), static_cast<float>(y));
        eng::PhysicsBody* body = eng::PhysicsBody::createBox(
            eng::Size(static_cast<float>(width), static_cast<float>(height)),
            eng::Vec2(static_cast<float>(width / 2), static_cast<float>(height / 2)));
        body->setDynamic(false);
        body->setContactTestBitmask(PhysicsCode::WALL);
        eng::PhysicsBody::attach(wall, body);
        _tileMap->addChild(wall, 0);
    }

    for (const eng::ValueMap& gift : _tileMap->objectGroup("gift")->objects) {
        const int x = eng::valueAt(gift, "x").asInt();
        const int y = eng::valueAt(gift, "y").asInt();
        const eng::Value& vip = eng::valueAt(gift, "vip");
        auto* box = new BoxSprite();
        box->init(eng::Vec2(static_cast<float>(x + 16), static_cast<float>(y + 48)),
                  !vip.isNull() && vip.asString() == "true");
        _tileMap->addChild(box, 1);
        box->release();
    }

    const eng::TmxObjectGroup* mission = _tileMap->objectGroup("mission");
    const std::string type = eng::valueAt(mission->properties, "type").asString();
    if (type == "Killing") {
        _stateMission = MISSION_KILLING;
        ENG_LOG("MISSION: KILLING");
    } else if (type == "Hole") {
        _stateMission = MISSION_ANTI_HOLE;
        ENG_LOG("MISSION: ANTI HOLE");
    } else {
        _stateMission = MISSION_FIND_ITEM;
        ENG_LOG("MISSION: FIND ITEM");
    }

    ENG_LOG("STARTING ADD OBJECTS FROM MAP");
    for (const eng::ValueMap& object : mission->objects) {
        ++_tagObject;
        const int x = eng::valueAt(object, "x").asInt();
        const int y = eng::valueAt(object, "y").asInt();
        auto has = [&object](const char* key) { return object.count(key) != 0; };
        auto number = [&object](const char* key) { return eng::valueAt(object, key).asInt(); };
        if (has("monster")) {
            addNewMonster(x, y + 32, number("monster"));
        } else if (has("marine")) {
            ENG_LOG("MARINE HERE");
            _marine->reload(_currMarine, static_cast<float>(x + 16), static_cast<float>(y + 16), _stateMission,
                            _tileMap);
        } else if (has("hole")) {
            auto* hole = new ItemSprite();
            hole->init(static_cast<float>(x + 16), static_cast<float>(y + 16), ITEM_HOLE, _currLevel);
            hole->setTag(_tagObject);
            hole->setDelegate(this);
            hole->initForHole(number("heath"), number("loop"), number("num"), number("max"), number("min"),
                              number("radius"));
            eng::PhysicsBody* body = eng::PhysicsBody::createBox(hole->contentSize());
            body->setTag(_tagObject);
            body->setDynamic(false);
            body->setContactTestBitmask(PhysicsCode::HOLE);
            eng::PhysicsBody::attach(hole, body);
            _lstItem->pushBack(hole);
            _tileMap->addChild(hole, 15, _tagObject);
            hole->release();
        } else if (has("item") || has("pay")) {
            const bool item = has("item");
            auto* entry = new ItemSprite();
            entry->init(static_cast<float>(x + 16), static_cast<float>(y + (item ? 32 : 16)),
                        item ? ITEM_NORMAL : ITEM_PAY, _currLevel);
            entry->setTag(_tagObject);
            _lstItem->pushBack(entry);
            _tileMap->addChild(entry, 15, _tagObject);
            entry->release();
        }
    }
    ENG_LOG("NUMBER OF MONSTER: %d", static_cast<int>(_lstMonster.size()));
}

// ---------------------------------------------------------------- contacts

bool PlayScene::onContactBegin(const eng::PhysicsContact& contact) {
    if (!checkContackBody(contact.bodyA(), contact.bodyB())) checkContackBody(contact.bodyB(), contact.bodyA());
    return true;
}

eng::Node* PlayScene::mapChildOf(const eng::PhysicsBody* body) const {
    // The sprite is found again on the map by the body's tag; a body whose sprite has left the map
    // (or whose tag now names another sprite) takes part in no rule.
    if (!_tileMap || !body) return nullptr;
    eng::Node* child = _tileMap->getChildByTag(body->tag());
    return child == body->node() ? child : nullptr;
}

bool PlayScene::checkContackBody(eng::PhysicsBody* first, eng::PhysicsBody* second) {
    const uint32_t firstCode = first->contactTestBitmask();
    const uint32_t secondCode = second->contactTestBitmask();

    if (firstCode == PhysicsCode::MARINE_BULLET) {
        eng::Node* bullet = mapChildOf(first);
        if (!bullet || bullet->getActionByTag(TagRange::ACTION_BULLET_BURST)) return false;
        switch (secondCode) {
            case PhysicsCode::ALIEN: {
                auto* monster = dynamic_cast<MonsterSprite*>(second->node());
                if (!monster || !_lstMonster.contains(monster)) return false;
                if (monster->addHeath(-_marine->_damage)) {
                    const eng::Vec2 position = monster->position();
                    _lstMonster.eraseObject(monster);
                    SoundGame::playAlienDeath();
                    ++_numKill;
                    if (_stateMission == MISSION_KILLING && _lstMonster.empty()) {
                        gameOver(false);
                        return true;
                    }
                    if (eng::Random::between(0, 10) == 1) addNewGift(false, position);
                }
                burstMarineBullet(bullet);
                return true;
            }
            case PhysicsCode::WALL:
                burstMarineBullet(bullet);
                return true;
            case PhysicsCode::BOX: {
                auto* box = dynamic_cast<BoxSprite*>(second->node());
                if (!box) return false;
                if (box->addHeath(-1)) {
                    box->runAction(animateThenRemove(AppContent::kBoxBlast));
                    ENG_LOG("BROKEN BOX");
                    SoundGame::playExplosion();
                    addNewGift(box->getIsVip(), box->position());
                }
                burstMarineBullet(bullet);
                return true;
            }
            case PhysicsCode::HOLE: {
                auto* hole = dynamic_cast<ItemSprite*>(second->node());
                if (!hole || !_lstItem->contains(hole)) return false;
                ENG_LOG("VA CHAM HOLE");
                if (hole->addHeath(-_marine->_damage)) {
                    addNewExplosion(hole->position());
                    SoundGame::playExplosion();
                    _lstItem->eraseObject(hole);
                    if (_lstItem->empty()) {
                        gameOver(false);
                        return true;
                    }
                }
                burstMarineBullet(bullet);
                return true;
            }
            default:
                return false;
        }
    }

    if (firstCode == PhysicsCode::ALIEN_BULLET) {
        auto* bullet = dynamic_cast<BulletSprite*>(mapChildOf(first));
        if (!bullet) return false;
        switch (secondCode) {
            case PhysicsCode::WALL:
            case PhysicsCode::BOX:
                burstAlienBullet(bullet);
                return true;
            case PhysicsCode::MARINE:
                _barTop->addHeath(-bullet->_damage);
                if (_barTop->isDeath()) return true;
                burstAlienBullet(bullet);
                return true;
            default:
                return false;
        }
    }

    if (firstCode == PhysicsCode::MARINE && secondCode == PhysicsCode::ALIEN) {
        auto* monster = dynamic_cast<MonsterSprite*>(mapChildOf(second));
        if (!monster || !_lstMonster.contains(monster)) return false;
        if (monster->getIsFire()) return true;
        _barTop->addHeath(-monster->_damage);
        _marine->getDamge(3);
        ENG_LOG("DAMGE MONSTER: %d", monster->_damage);
        monster->stopAllActions();
        if (eng::PhysicsBody* body = eng::PhysicsBody::of(monster)) body->removeFromWorld();
        monster->runAction(animateThenRemove(AppContent::kBlast3));
        _lstMonster.eraseObject(monster);
        if (!_barTop->isDeath() && _stateMission == MISSION_KILLING && _lstMonster.empty()) gameOver(false);
        SoundGame::playAlienDeath();
        ENG_LOG("DONE REMOVE MONSTER");
        return true;
    }
    return false;
}

// A bursting bullet is only a picture now: out of the physics world it can hit nothing twice, and
// the world does not keep resolving it against the wall it stopped on.
static void leaveWorld(eng::Node* bullet) {
    if (eng::PhysicsBody* body = eng::PhysicsBody::of(bullet)) body->removeFromWorld();
}

void PlayScene::burstMarineBullet(eng::Node* bullet) {
    bullet->stopAllActions();
    leaveWorld(bullet);
    eng::Action* burst = animateThenRemove(_animExploGun);
    burst->setTag(TagRange::ACTION_BULLET_BURST);
    bullet->runAction(burst);
}

void PlayScene::burstAlienBullet(eng::Node* bullet) {
    bullet->stopAllActions();
    leaveWorld(bullet);
    bullet->runAction(animateThenRemove(AppContent::kBlast3));
}

void PlayScene::checkContactElements() {
    const eng::Vec2 marinePos = _marine->position();

    for (GiftSprite* gift : _lstGift) {
        if (!gift->boundingBox().intersectsCircle(marinePos, 20)) continue;
        const eng::Vec2 position = gift->position();
        bool pickedUp = true;
        switch (gift->_typeGift) {
            case GIFT_GOLD:
                ENG_LOG("YOU HAVE GIFT");
                _barTop->addGold(50);
                addFlyGold("+50$", position);
                SoundGame::playGetMoney();
                gift->stopAllActions();
                break;
            case GIFT_COIN:
                ENG_LOG("YOU HAVE DOLLAR");
                _barTop->addGold(10);
                addFlyGold("+10$", position);
                SoundGame::playGetMoney();
                gift->stopAllActions();
                break;
            case GIFT_HEATH:
                _barTop->autoAddHeath(100);
                SoundGame::playGetHeath();
                break;
            case GIFT_AMMO:
                ENG_LOG("INDEX BULLET: %d ", gift->getIndexBullet());
                addAmmoForGun(gift->getIndexBullet());
                addFlyGold("+100", position);
                SoundGame::playGetBullet();
                break;
            default:
                // A gift of no known kind stays where it lies; the mission checks still run.
                pickedUp = false;
                break;
        }
        if (pickedUp) {
            gift->runAction(animateThenRemove(AppContent::kTwinkle));
            _lstGift.eraseObject(gift);
        }
        break;
    }

    switch (_stateMission) {
        case MISSION_ANTI_HOLE:
            if (!_lstItem->empty()) _marine->direction(_lstItem->front()->position());
            for (ItemSprite* item : *_lstItem) item->setAutoRun(item->boundingBox().intersectsCircle(marinePos, 250));
            break;
        case MISSION_FIND_ITEM:
            if (!_lstItem->empty()) _marine->direction(_lstItem->front()->position());
            for (ItemSprite* item : *_lstItem) {
                if (!item->boundingBox().containsPoint(marinePos)) continue;
                if (item->_typeItem == ITEM_NORMAL) {
                    SoundGame::playUpOn();
                    eng::Sprite* twinkle = eng::Sprite::create();
                    twinkle->setPosition(item->position());
                    twinkle->runAction(animateThenRemove(AppContent::kTwinkle));
                    _tileMap->addChild(twinkle);
                    eng::RefPtr<ItemSprite> keep(item);
                    _tileMap->removeChildByTag(item->tag(), true);
                    _lstItem->eraseObject(item);
                    break;
                }
                if (_lstItem->size() == 1) {
                    gameOver(false);
                    ENG_LOG("ENOUGH ITEM");
                    break;
                }
            }
            break;
        case MISSION_KILLING:
            if (!_lstMonster.empty()) _marine->direction(_lstMonster.front()->position());
            break;
    }
}

// ---------------------------------------------------------------- guns

void PlayScene::refreshAnimExploGun(int kind) {
    if (kind == 0) {
        _animExploGun = AppContent::kGunBlast;
    } else if (kind == 2) {
        _animExploGun = AppContent::kBlast2;
    } else {
        _animExploGun = AppContent::kBlast1;
    }
}

void PlayScene::showGunInHand() {
    showGunOnBar();
    showGunIcon();
}

void PlayScene::showGunOnBar() {
    const int kind = _lstGun[static_cast<size_t>(_currGun)];
    const int left = _lstAmmo[static_cast<size_t>(_currGun)];
    _barTop->changeNumAmmo(kind == 0 ? "0000" : formatted("%d", left).c_str());
    _barTop->changeGun(kind);
}

void PlayScene::showGunIcon() {
    const int kind = _lstGun[static_cast<size_t>(_currGun)];
    if (auto* icon = dynamic_cast<eng::Sprite*>(_frameGun->getChildByName("IC_GUN")))
        icon->setFrame(atlasFrame(DataContent::kGunPictures.name(kind + 1)));
}

eng::MenuItem* PlayScene::gunArrow(const char* name) const {
    eng::Node* menu = getChildByName("MENU");
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByName(name)) : nullptr;
}

void PlayScene::changeToGun(int index) {
    _currGun = index;
    const int kind = _lstGun[static_cast<size_t>(index)];
    showGunIcon();
    _marine->changeMarine(kind);
    showGunOnBar();
    if (eng::MenuItem* left = gunArrow("LEFT_GUN")) left->setEnabled(true);
    refreshAnimExploGun(kind);
}

void PlayScene::nextGun(eng::Ref*) {
    if (_currGun < static_cast<int>(_lstGun.size()) - 1) {
        changeToGun(_currGun + 1);
        SoundGame::playChangeGunOK();
    } else {
        SoundGame::playChangeGunFail();
    }
}

void PlayScene::previousGun(eng::Ref*) {
    if (_currGun > 0) {
        changeToGun(_currGun - 1);
        SoundGame::playChangeGunOK();
    } else {
        SoundGame::playChangeGunFail();
    }
}

void PlayScene::guideCallback(eng::Ref*) { _marine->setDirector(!_marine->_isDirector); }

void PlayScene::fireBullet() {
    if (!_marine->fire()) return;
    if (!fireAmmo()) return;
    const int kind = _marine->_indexMarine;
    SoundGame::playMarineShoot(kind);

    const eng::Vec2 facing = _marine->_direction;
    eng::Sprite* bullet = atlasSprite(Definition::arrMarine.at(static_cast<size_t>(kind))->strBullet);
    bullet->setAnchorPoint(_marine->_anchorBullet);
    bullet->setPosition(_marine->position() + facing * 30);
    eng::PhysicsBody* body = eng::PhysicsBody::createBox(bullet->boundingBox().size);
    body->setTag(_tagBullet);
    body->setDynamic(true);
    body->setContactTestBitmask(PhysicsCode::MARINE_BULLET);
    eng::PhysicsBody::attach(bullet, body);
    bullet->setRotation(-std::atan2(facing.y, facing.x) * kDegreesPerRadian);
    bullet->runAction(eng::Sequence::create({eng::MoveBy::create(0.2, facing * 300), eng::RemoveSelf::create()}));
    _tileMap->addChild(bullet, 50, _tagBullet);

    ++_tagBullet;
    if (_tagBullet >= TagRange::MARINE_BULLET_END) _tagBullet = TagBulletFirst;
}

bool PlayScene::fireAmmo() {
    if (_currGun == 0) return true;
    int& left = _lstAmmo[static_cast<size_t>(_currGun)];
    if (left > 0) {
        --left;
        _barTop->changeNumAmmo(formatted("%d", left).c_str());
        if (left == 0) dropGunInHand();
        return true;
    }
    ENG_LOG("YOUR AMMO %d is DOWN", _currGun);
    if (left == 0) dropGunInHand();
    return false;
}

void PlayScene::dropGunInHand() {
    const size_t dropped = static_cast<size_t>(_currGun);
    _currGun = _currGun - 1;
    _lstAmmo.erase(_lstAmmo.begin() + static_cast<std::ptrdiff_t>(dropped));
    _lstGun.erase(_lstGun.begin() + static_cast<std::ptrdiff_t>(dropped));
    const int kind = _lstGun[static_cast<size_t>(_currGun)];
    _marine->changeMarine(kind);
    showGunIcon();
    showGunOnBar();
    refreshAnimExploGun(kind);
}

void PlayScene::addAmmoForGun(int kind) {
    for (size_t j = 1; j < _lstGun.size(); ++j) {
        if (_lstGun[j] == kind) {
            _lstAmmo[j] += 100;
            ENG_LOG("INDEX GUN: %d", kind);
            return;
        }
    }
    ENG_LOG("WTF");
    _lstGun.push_back(kind);
    _lstAmmo.push_back(100);
    if (_lstGun.size() == 2) changeToGun(1);
}

void PlayScene::buildGunList() {
    _lstGun.clear();
    _lstAmmo.clear();
    // Kind 0 is always first, so the gun in hand is valid even if the selected kind is not usable.
    _currGun = 0;
    const int selected = Definition::getCurrMarine();
    for (int i = 0; i < 5; ++i) {
        if (i != 0 && Definition::arrMarine.at(static_cast<size_t>(i))->status == kLockedMarine) continue;
        const int count = Definition::getNumAmmo(i);
        _lstGun.push_back(i);
        _lstAmmo.push_back(count);
        ENG_LOG("YOU HAVE MARINE: %d NUM AMMO: %d", i, count);
        if (i == selected) _currGun = static_cast<int>(_lstGun.size()) - 1;
    }
    showGunInHand();
    if (eng::MenuItem* left = gunArrow("LEFT_GUN")) left->setEnabled(true);
    if (eng::MenuItem* right = gunArrow("RIGHT_GUN")) right->setEnabled(true);
}

void PlayScene::saveAmmo() {
    for (int kind = 1; kind <= 4; ++kind) {
        int count = 0;
        for (size_t j = 1; j < _lstGun.size(); ++j) {
            if (_lstGun[j] == kind &&
                Definition::arrMarine.at(static_cast<size_t>(kind))->status != kLockedMarine) {
                count = _lstAmmo[j];
            }
        }
        Definition::setAmmo(kind, count);
    }
}

// ---------------------------------------------------------------- spawns

void PlayScene::addNewMonster(int x, int y, int kind) {
    if (!_tileMap) return;
    ++_tagObject;
    auto* monster = new MonsterSprite();
    ENG_LOG("INDEX MONSTER %d", kind);
    monster->init(kind, x, y);
    monster->setTag(_tagObject);
    eng::PhysicsBody* body = eng::PhysicsBody::createBox(monster->boundingBox().size);
    body->setTag(_tagObject);
    body->setDynamic(true);
    body->setContactTestBitmask(PhysicsCode::ALIEN);
    eng::PhysicsBody::attach(monster, body);
    monster->runAction(eng::FadeIn::create(0.2));
    _lstMonster.pushBack(monster);
    _tileMap->addChild(monster, 50, _tagObject);
    monster->release();
}

void PlayScene::addNewGift(bool vip, eng::Vec2 position) {
    auto* gift = new GiftSprite();
    if (vip && _barTop->getHeath() < static_cast<float>(_barTop->getMaxHeath())) {
        if (eng::Random::between(1, 10) <= 6) {
            gift->initWithGift(position, GIFT_HEATH);
        } else {
            gift->initForBullet(position, eng::Random::between(1, 4));
        }
    } else if (vip) {
        gift->initForBullet(position, eng::Random::between(1, 4));
    } else if (eng::Random::between(1, 10) == 1) {
        gift->initWithGift(position, GIFT_GOLD);
    } else {
        gift->initWithGift(position, GIFT_COIN);
    }
    _tileMap->addChild(gift, 15);
    _lstGift.pushBack(gift);
    gift->release();
}

void PlayScene::addNewExplosion(eng::Vec2 position) {
    eng::Sprite* explosion = eng::Sprite::create();
    explosion->setPosition(position);
    explosion->runAction(animateThenRemove(AppContent::kBoxBlast));
    _tileMap->addChild(explosion, 0);
}

void PlayScene::addFlyGold(const char* text, eng::Vec2 position) {
    eng::Label* label = eng::Label::create(text, AppContent::kFontText);
    if (!label) return;
    label->setScale(0.5f);
    label->setPosition(position);
    _tileMap->addChild(label, 1000);
    label->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(1.0, eng::Vec2(position.x, position.y + 50)),
                             eng::FadeOut::create(1.0)}),
         eng::RemoveSelf::create()}));
}

// ---------------------------------------------------------------- level lifecycle

void PlayScene::reload() {
    const eng::Size size = visibleSize();
    AdmobHelper::loadAd();

    if (_tileMap) _tileMap->removeAllChildren(true);
    removeChildByName("MainNode", true);
    _tileMap = nullptr;
    // A restart during the intro: the old text must not end, and start, the new level early.
    removeChildByName("TEXT_INTRO", true);

    _lstGift.clear();
    _lstItem->clear();
    _lstMonster.clear();

    _tagBullet = TagBulletFirst;
    _tagBulletMonster = TagBulletMonsterFirst;
    _tagObject = TagObjectBase;
    levelEnded_ = false;
    paused_ = false;

    const std::string file = formatted(kMapFile, _currLevel);
    eng::TileMap* map = eng::TileMap::create(file);
    if (!map) {
        leaveBrokenLevel(file, "cannot be read");
        return;
    }
    for (const char* group : {"rects", "gift", "mission"}) {
        if (!map->objectGroup(group)) {
            leaveBrokenLevel(file, (std::string("has no object group \"") + group + "\"").c_str());
            return;
        }
    }
    _tileMap = map;

    _numKill = 0;
    _currMarine = Definition::getCurrMarine();
    refreshAnimExploGun(_currMarine);

    loadMission();

    _tileMap->addChild(_marine, 50);
    const eng::Size mapTiles = _tileMap->mapSize();
    const eng::Size tile = _tileMap->tileSize();
    _tileMap->runAction(
        eng::Follow::create(_marine, eng::Rect(0, 0, mapTiles.width * tile.width, mapTiles.height * tile.height)));
    addChild(_tileMap, 0, "MainNode");

    const char* introText = _stateMission == MISSION_KILLING     ? "KILL ALL ALIEN"
                            : _stateMission == MISSION_ANTI_HOLE ? "ANTI ALL ALIEN HOLE"
                                                                 : "FIND ITEM";
    // Without its font the intro still runs its course, on an empty node, and starts the level.
    eng::Node* intro = eng::Label::create(introText, AppContent::kFontText);
    if (!intro) intro = eng::Node::create();

    _barTop->reload(_currLevel, _marine->_heath);
    _control->resetJoystick();
    _controlFire->resetJoystick();

    buildGunList();

    const float w = size.width;
    const float h = size.height;
    intro->setPosition(-200, h / 2);
    intro->runAction(eng::Sequence::create({eng::MoveTo::create(0.5, eng::Vec2(w / 2 - 50, h / 2)),
                                            eng::MoveTo::create(1.0, eng::Vec2(w / 2 + 50, h / 2)),
                                            eng::MoveTo::create(0.5, eng::Vec2(w + 200, h / 2)),
                                            eng::CallFunc::create([this] { doneShowText(); })}));
    addChild(intro, 100, "TEXT_INTRO");

    ENG_LOG("RELOAD LEVEL: %d", _currLevel);
}

void PlayScene::leaveBrokenLevel(const std::string& file, const char* reason) {
    ENG_LOG("LEVEL MAP %s %s: LEAVING THE LEVEL", file.c_str(), reason);
    unscheduleLevelTimers();
    // Timers wait until the layer runs, so this pops the play scene even when the first level is
    // broken and the scene has not been pushed yet.
    scheduleOnce("leaveBrokenLevel", [](float) { eng::Director::instance().popScene(); }, 0);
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
    auto* dialog = dynamic_cast<PauseDialog*>(getChildByName("PAUSE"));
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
    if (seconds <= 119) return healthy ? 5 : 4;
    if (seconds <= 179) return healthy ? 3 : 2;
    return healthy ? 3 : 1;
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

    const int rating = rateLevel();
    saveAmmo();
    const int gold = _barTop->getGold();
    Definition::setMoney(Definition::getMoney() + gold + (isGameOver ? 0 : rating * 50));
    if (dialog) dialog->show(isGameOver, rating, _barTop->getTimer(), _numKill, gold, _currLevel + 1);
}

void PlayScene::setLevel(int level) { _currLevel = level; }
