// Guns: the gun in hand, switching, firing, ammunition and saving it.
#include "game/play/PlayScene.h"

#include <climits>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/MenuItem.h"
#include "game/actors/Facing.h"
#include "game/actors/MarineSprite.h"
#include "game/data/AppContent.h"
#include "game/data/AtlasFrames.h"
#include "game/data/DataContent.h"
#include "game/data/DataMarine.h"
#include "game/data/Definition.h"
#include "game/data/GameRules.h"
#include "game/data/PhysicsCode.h"
#include "game/hud/BarTopSprite.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayHelpers.h"

using play::formatted;

// Works on two parallel lists, _lstGun with the gun kinds and _lstAmmo with their counts, where
// _currGun is the index of the gun in hand in both. buildGunList fills them from the profile when
// a level loads, addAmmoForGun tops up or appends, firing counts down and drops an emptied gun,
// and saveAmmo writes the counts back at the level end. Slot 0 holds kind 0, which fires without
// spending ammunition and is not dropped, so the index stays valid. A switch and a drop each bring
// the marine, the bar, the icon and the explosion animation in line with the new kind.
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
    // The slot's count is read even for kind 0, but it is shown only for the other kinds.
    const int left = _lstAmmo[static_cast<size_t>(_currGun)];
    // The starter's gun never runs out: an infinity sign, where "0000" read as an empty gun.
    _barTop->changeNumAmmo(kind == 0 ? kUnlimitedAmmo : formatted("%d", left).c_str());
    _barTop->changeGun(kind);
}

void PlayScene::showGunIcon() {
    const int kind = _lstGun[static_cast<size_t>(_currGun)];
    // Picture names are looked up one above the kind, so kind 0 takes entry 1. Without an IC_GUN
    // sprite the icon is left alone.
    if (auto* icon = dynamic_cast<eng::Sprite*>(_frameGun->getChildByName("IC_GUN")))
        icon->setFrame(atlasFrame(DataContent::kGunPictures.name(kind + 1)));
}

// Gives null when the menu is absent, has no child of that name, or that child is no MenuItem, so
// callers test the result before using it.
eng::MenuItem* PlayScene::gunArrow(const char* name) const {
    eng::Node* menu = getChildByName("MENU");
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByName(name)) : nullptr;
}

// The index must already lie inside _lstGun, since nothing here checks it; nextGun and previousGun
// test the ends first. _currGun is set before anything else because showGunIcon and showGunOnBar
// read it to find their kind.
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
    // The size is cast to int before the subtraction so both sides are signed. With three guns the
    // last index is 2, and a press there only plays the fail sound: the list does not wrap round.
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
    // The marine is asked first, so a shot it refuses costs no ammunition. fireAmmo then takes one
    // round before any bullet is built.
    if (!_marine->fire()) return;
    if (!fireAmmo()) return;
    const int kind = _marine->_indexMarine;
    SoundGame::playMarineShoot(kind);

    const eng::Vec2 facing = _marine->_direction;
    eng::Sprite* bullet = atlasSprite(Definition::arrMarine.at(static_cast<size_t>(kind))->strBullet);
    bullet->setAnchorPoint(_marine->_anchorBullet);
    bullet->setPosition(_marine->position() + facing * GameRules::kBulletAhead);
    eng::PhysicsBody::attach(bullet, eng::PhysicsBody::create({.size = bullet->boundingBox().size,
                                                               .kind = PhysicsCode::kMarineBullet,
                                                               .tag = _tagBullet,
                                                               .bullet = true}));
    bullet->setRotation(rotationFacing(facing));
    // The move is relative, facing times the flight length, and RemoveSelf comes after it in the
    // sequence, so a bullet that is still there at the end of its flight takes itself off the map.
    bullet->runAction(
        eng::Sequence::create({eng::MoveBy::create(GameRules::kBulletSeconds, facing * GameRules::kBulletFlight),
                               eng::RemoveSelf::create()}));
    _tileMap->addChild(bullet, 50, _tagBullet);

    ++_tagBullet;
    // Tags run from kMarineBulletFirst up to, but not including, kMarineBulletEnd and then start
    // again, which keeps marine bullets inside their own range.
    if (_tagBullet >= TagRange::kMarineBulletEnd) _tagBullet = TagRange::kMarineBulletFirst;
}

bool PlayScene::fireAmmo() {
    if (_currGun == 0) return true;
    // This is a reference into _lstAmmo, and dropGunInHand erases that very element, so left must
    // not be read after the drop.
    int& left = _lstAmmo[static_cast<size_t>(_currGun)];
    if (left > 0) {
        --left;
        _barTop->changeNumAmmo(formatted("%d", left).c_str());
        // The last round still fires: a count of 1 becomes 0, the gun is dropped, and true lets
        // the bullet fly. A gun that already stood at 0 is dropped below with no shot.
        if (left == 0) dropGunInHand();
        return true;
    }
    ENG_LOG("YOUR AMMO %d is DOWN", _currGun);
    if (left == 0) dropGunInHand();
    return false;
}

// Needs _currGun to be at least 1, which fireAmmo ensures by returning early for slot 0. The gun
// one slot lower comes into hand: with kinds 0, 2, 3 and index 2, kind 3 goes and index 1, kind 2,
// is next. That lower slot does not move when the higher one is erased.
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
    // The search starts at 1 because slot 0 needs no rounds.
    for (size_t j = 1; j < _lstGun.size(); ++j) {
        if (_lstGun[j] == kind) {
            // Counts stop at the largest int, as the stored ones do.
            _lstAmmo[j] = _lstAmmo[j] > INT_MAX - GameRules::kAmmoGift ? INT_MAX : _lstAmmo[j] + GameRules::kAmmoGift;
            ENG_LOG("INDEX GUN: %d", kind);
            return;
        }
    }
    ENG_LOG("WTF");
    _lstGun.push_back(kind);
    _lstAmmo.push_back(GameRules::kAmmoGift);
    // A size of 2 means only the first gun was there before, so the new one goes straight into
    // hand. Otherwise it waits at the end of the list.
    if (_lstGun.size() == 2) changeToGun(1);
}

void PlayScene::buildGunList() {
    _lstGun.clear();
    _lstAmmo.clear();
    // Kind 0 is always first, so the gun in hand is valid even if the selected kind is not usable.
    _currGun = 0;
    const int selected = Definition::getCurrMarine();
    for (int i = 0; i < 5; ++i) {
        if (i != 0 && Definition::arrMarine.at(static_cast<size_t>(i))->status == MARINE_LOCKED) continue;
        const int count = Definition::getNumAmmo(i);
        _lstGun.push_back(i);
        _lstAmmo.push_back(count);
        ENG_LOG("YOU HAVE MARINE: %d NUM AMMO: %d", i, count);
        // The index is taken after the push because locked kinds leave no gap. With kinds 1 and 3
        // locked and 4 selected, the list is 0, 2, 4 and _currGun becomes 2.
        if (i == selected) _currGun = static_cast<int>(_lstGun.size()) - 1;
    }
    showGunInHand();
    if (eng::MenuItem* left = gunArrow("LEFT_GUN")) left->setEnabled(true);
    if (eng::MenuItem* right = gunArrow("RIGHT_GUN")) right->setEnabled(true);
}

void PlayScene::saveAmmo() {
    for (int kind = 1; kind <= 4; ++kind) {
        // A marine not bought yet was not in the level: the bullets bought for it stay as they are.
        if (Definition::arrMarine.at(static_cast<size_t>(kind))->status == MARINE_LOCKED) continue;
        // A kind no longer in the list was emptied and dropped, so 0 is what gets stored for it.
        int count = 0;
        for (size_t j = 1; j < _lstGun.size(); ++j) {
            if (_lstGun[j] == kind) count = _lstAmmo[j];
        }
        Definition::setAmmo(kind, count);
    }
}
