// Steering and the frame: the sticks' touches and the two timers of a running level.
#include "game/play/PlayScene.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/GameRules.h"
#include "game/hud/Joystick.h"
#include "game/play/PlayHelpers.h"

using play::kFrameUpdate;
using play::kMarineStep;
using play::normalized;

// Turns the two sticks into what the marine does, and lets the aliens act. The touch handlers
// match touch ids against the sticks and keep _isFiring, which updateMarine reads at each of its
// ticks to aim and shoot; a press counts only if the fire stick already holds that touch's id when
// this layer hears of it. updateGame runs on the other timer and moves aliens and marine before it
// checks contacts.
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

void PlayScene::updateMarine(float) {
    // The step is per call, as the elapsed time is ignored: another timer interval would change
    // the marine's speed.
    _marine->setPosition(_marine->position() + _control->_velocity * GameRules::kMarineSpeed);
    if (_isFiring) {
        const eng::Vec2 aim = _controlFire->_velocity;
        // Going through the angle keeps the stick's direction and drops its length: (3, 4) becomes
        // about (0.6, 0.8). A centred stick, (0, 0), gives angle 0 and so (1, 0).
        const float angle = std::atan2(aim.y, aim.x);
        _marine->_direction = {std::cos(angle), std::sin(angle)};
        fireBullet();
    }
}

void PlayScene::updateGame(float) {
    const eng::Vec2 marinePos = _marine->position();
    // iUpdate outlives the call, so aliens take turns: the scan resumes where the last one stopped
    // and ends after one alien within the act radius. If index 2 of five acts, the next call
    // starts at 3; past the end, or once the list has shrunk below it, it restarts at 0.
    if (iUpdate >= static_cast<int>(_lstMonster.size())) iUpdate = 0;
    while (iUpdate < static_cast<int>(_lstMonster.size())) {
        MonsterSprite* monster = _lstMonster.at(static_cast<size_t>(iUpdate));
        if (!monster->boundingBox().intersectsCircle(marinePos, GameRules::kAlienWakeRadius)) {
            ++iUpdate;
            continue;
        }
        const eng::Vec2 step = normalized(marinePos - monster->position()) * GameRules::kAlienCreep;
        monster->move(step);
        if (!monster->boundingBox().intersectsCircle(marinePos, GameRules::kAlienActRadius)) {
            ++iUpdate;
            continue;
        }
        if (monster->getIsFire()) {
            if (monster->fire(_tileMap, step, _tagBulletMonster)) {
                // The tag moves on only when fire() returns true, and wraps to stay within the
                // alien bullets' range.
                ++_tagBulletMonster;
                if (_tagBulletMonster > TagRange::kAlienBulletLast) _tagBulletMonster = TagRange::kAlienBulletFirst;
            }
        } else {
            monster->move(step * GameRules::kAlienLunge);
        }
        ++iUpdate;
        break;
    }

    const eng::Vec2 walk = _control->_velocity;
    if (walk != eng::Vec2()) {
        // With any other id on the fire stick, the direction set by updateMarine stands and
        // walking does not turn the marine.
        if (_controlFire->_touchId == Joystick::kFireId) _marine->_direction = walk;
        _marine->move();
    }

    checkContactElements();
}

void PlayScene::scheduleLevelTimers() {
    schedule(
        kFrameUpdate, [this](float dt) { updateGame(dt); }, GameRules::kFrameUpdateSeconds);
    schedule(
        kMarineStep, [this](float dt) { updateMarine(dt); }, GameRules::kMarineStepSeconds);
}

void PlayScene::unscheduleLevelTimers() {
    unschedule(kFrameUpdate);
    unschedule(kMarineStep);
}

void PlayScene::seeThroughSticks() {
    if (!_tileMap) return;
    for (Joystick* stick : {_control, _controlFire}) {
        bool covered = false;
        for (MonsterSprite* alien : _lstMonster) {
            // The alien's centre on the screen, and how far its body reaches out from it.
            // The map is unturned and unscaled at the layer's origin: its place plus the alien's.
            const eng::Size size = alien->contentSize();
            const eng::Vec2 at = _tileMap->position() + alien->position();
            // Half the longer side counts in every direction: an alien of 40 by 60 reaches 30.
            const float reach = std::max(size.width, size.height) / 2;
            if (at.distance(stick->_center) <= Joystick::kRingRadius + reach) {
                covered = true;
                break;
            }
        }
        stick->setSeeThrough(covered);
    }
}
