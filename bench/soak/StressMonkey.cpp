#include "StressMonkey.h"

#include <algorithm>

#include "Pressable.h"
#include "engine/app/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/nodes/Scene.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/hud/BarTopSprite.h"
#include "game/play/PlayScene.h"
#include "support/StickPlayer.h"

namespace {

using Type = eng::InputEvent::Type;

// Fingers other than the sticks' own (1 and 2) take a free id from 10 up.
constexpr int kFirstId = 10;
constexpr int kLastId = 60;
// A level is ended by force after this many frames of it (4 to 30 s of game time).
constexpr int kLevelFramesMin = 4 * 60;
constexpr int kLevelFramesMax = 30 * 60;

PlayScene* playLayerOf(eng::Scene* scene) {
    if (!scene) return nullptr;
    for (eng::Node* child : scene->children())
        if (auto* play = dynamic_cast<PlayScene*>(child)) return play;
    return nullptr;
}

}  // namespace

bool StressMonkey::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

int StressMonkey::pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

int StressMonkey::freeId() {
    for (int tries = 0; tries < 100; ++tries) {
        const int id = pick(kFirstId, kLastId);
        if (std::none_of(held_.begin(), held_.end(), [id](const Finger& f) { return f.id == id; })) return id;
    }
    return -1;
}

void StressMonkey::tapPressable(bool letGoNow) {
    const std::vector<const eng::Node*> nodes = pressableNodes(eng::Director::instance().runningScene());
    const int id = freeId();
    if (nodes.empty() || id < 0) return;
    const eng::Vec2 at = centreOf(nodes[static_cast<size_t>(pick(0, static_cast<int>(nodes.size()) - 1))]);
    StickPlayer::queue(Type::TouchDown, id, at);
    ++events_;
    if (letGoNow) {
        StickPlayer::queue(Type::TouchUp, id, at);
        ++events_;
    } else {
        held_.push_back({id, at, frame_ + static_cast<uint64_t>(pick(1, 40))});
    }
}

void StressMonkey::fingerAnywhere() {
    const int id = freeId();
    if (id < 0) return;
    const eng::Size size = eng::Director::instance().visibleSize();
    const eng::Vec2 at(std::uniform_real_distribution<float>(0, size.width)(rng_),
                       std::uniform_real_distribution<float>(0, size.height)(rng_));
    StickPlayer::queue(Type::TouchDown, id, at);
    ++events_;
    held_.push_back({id, at, frame_ + static_cast<uint64_t>(pick(0, 120))});
}

void StressMonkey::liftOne() {
    if (held_.empty()) return;
    const size_t i = static_cast<size_t>(pick(0, static_cast<int>(held_.size()) - 1));
    StickPlayer::queue(chance(0.25) ? Type::TouchCancel : Type::TouchUp, held_[i].id, held_[i].at);
    ++events_;
    held_.erase(held_.begin() + static_cast<long>(i));
}

void StressMonkey::backKey() {
    eng::InputEvent back;
    back.type = Type::KeyRelease;
    back.key = eng::KeyCode::Back;
    eng::Director::instance().queueInput(back);
    ++events_;
}

void StressMonkey::burst() {
    const int count = pick(1, 4);
    for (int i = 0; i < count; ++i) {
        const int what = pick(0, 99);
        if (what < 45) {
            tapPressable(chance(0.6));
        } else if (what < 65) {
            fingerAnywhere();
        } else if (what < 85) {
            liftOne();
        } else {
            backKey();
        }
    }
}

void StressMonkey::playLevel(PlayScene* play) {
    // Each level that runs gets its time; an ended one gets a new time when the next one runs.
    if (play->isLevelEnded()) {
        levelEndFrame_ = 0;
    } else if (levelEndFrame_ == 0) {
        levelEndFrame_ = frame_ + static_cast<uint64_t>(pick(kLevelFramesMin, kLevelFramesMax));
    }
    // The stick fingers stay down across level ends and restarts now and then: the next level must
    // not follow them.
    thumbs_.play(rng_);

    auto* result = dynamic_cast<CompleteDialog*>(play->getChildByName("COMPLETED"));
    // Ended by force once its time is up, or at once now and then while paused or while the last
    // result slides away: the orders a bullet in flight makes possible.
    const bool awkward = play->isPaused() || (result && result->isLeaving());
    const bool due = frame_ >= levelEndFrame_ || (awkward && chance(1.0 / 40));
    if (!play->isLevelEnded() && due && _barTop) {
        if (chance(0.5)) {
            _barTop->addHeath(-100000);
        } else {
            play->gameOver(false);
        }
        ++levelEnds_;
    }
}

void StressMonkey::beforeFrame() {
    ++frame_;
    eng::Director& director = eng::Director::instance();
    // Fingers whose time has come are lifted, moved a little first.
    for (size_t i = 0; i < held_.size();) {
        if (held_[i].liftFrame > frame_) {
            ++i;
            continue;
        }
        StickPlayer::queue(Type::TouchMove, held_[i].id, held_[i].at + eng::Vec2(3, -2));
        StickPlayer::queue(chance(0.2) ? Type::TouchCancel : Type::TouchUp, held_[i].id, held_[i].at);
        events_ += 2;
        held_.erase(held_.begin() + static_cast<long>(i));
    }
    PlayScene* play = director.isInTransition() ? nullptr : playLayerOf(director.runningScene());
    if (play) {
        playLevel(play);
    } else {
        levelEndFrame_ = 0;
        thumbs_.letGo(true);
    }
    // Menus change on a press; a level wants fewer, or it would be paused most of the time.
    if (chance(play ? 0.03 : 0.12)) burst();
}
