#include "SoakMonkey.h"

#include <vector>

#include "Pressable.h"

#include "engine/app/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/nodes/Scene.h"
#include "game/hud/BarTopSprite.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/play/PlayScene.h"
#include "support/StickPlayer.h"

namespace {

using Type = eng::InputEvent::Type;

// A level left running this long (game time, 60 frames a second) is ended by force, and this long
// after that (its result shown, maybe a restart or the next level begun) the player leaves it.
constexpr uint64_t kLevelFramesBeforeEnd = 40 * 60;
constexpr uint64_t kFramesAfterLevelEnd = 8 * 60;
// Out of the levels this long, the player picks one from the level selection.
constexpr uint64_t kMenuFramesBeforeLevel = 8 * 60;
constexpr int kLevels = 26;

// Looks at the scene's direct children only; null means that no level is running.
PlayScene* playLayerOf(eng::Scene* scene) {
    if (!scene) return nullptr;
    for (eng::Node* child : scene->children())
        if (auto* play = dynamic_cast<PlayScene*>(child)) return play;
    return nullptr;
}

}  // namespace

// Called once a frame with 1.0 / 60, this comes true about once a second at 60 frames a second.
bool SoakMonkey::chance(double perFrame) { return std::uniform_real_distribution<double>(0, 1)(rng_) < perFrame; }

void SoakMonkey::tap(const eng::Node* node) {
    const eng::Vec2 at = centreOf(node);
    const int id = nextTapId_;
    nextTapId_ = nextTapId_ >= 40 ? 10 : nextTapId_ + 1;
    StickPlayer::queue(Type::TouchDown, id, at);
    StickPlayer::queue(Type::TouchUp, id, at);
    ++taps_;
}

void SoakMonkey::tapSomething() {
    const std::vector<const eng::Node*> nodes = pressableNodes(eng::Director::instance().runningScene());
    if (nodes.empty()) return;
    tap(nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng_)]);
}

// One call puts the finger down and the next ends it at another random point, so a stray touch
// stays down for many frames; strayId_ is negative while it is up.
void SoakMonkey::strayTouch() {
    const eng::Size size = eng::Director::instance().visibleSize();
    const eng::Vec2 at(std::uniform_real_distribution<float>(0, size.width)(rng_),
                       std::uniform_real_distribution<float>(0, size.height)(rng_));
    if (strayId_ < 0) {
        strayId_ = 50;
        StickPlayer::queue(Type::TouchDown, strayId_, at);
        return;
    }
    StickPlayer::queue(chance(0.5) ? Type::TouchCancel : Type::TouchUp, strayId_, at);
    strayId_ = -1;
}

void SoakMonkey::playLevel(PlayScene* play) {
    if (play != playLayer_) {
        playLayer_ = play;
        levelFrames_ = 0;
    }
    played_.insert(PlayScene::_currLevel);
    ++levelFrames_;
    // Sticks: put down, turned about every second, lifted or cancelled now and then.
    thumbs_.play(rng_);
    // The level's own buttons (pause, gun arrows, the guide), and the dialogs' when one is shown.
    const bool dialogUp = play->isLevelEnded() || !play->isScheduled("updateGame");
    if (chance(dialogUp ? 1.0 / 90 : 1.0 / 900)) tapSomething();
    if (!play->isLevelEnded() && levelFrames_ > kLevelFramesBeforeEnd && _barTop) {
        // Lost through the top bar as an alien would do it, or won as the last kill would.
        if (loseNext_) {
            _barTop->addHeath(-100000);
        } else {
            play->gameOver(false);
        }
        loseNext_ = !loseNext_;
        levelFrames_ = 0;
        ++levelEnds_;
        sinceLevelEnd_ = 1;
    }
    if (sinceLevelEnd_ > 0 && ++sinceLevelEnd_ > kFramesAfterLevelEnd) {
        // Back to the level selection, as the pause dialog's menu button goes, or on to the main
        // menu (and its shop) as the back key then goes, in turn.
        sinceLevelEnd_ = 0;
        leaveToMainMenu_ = !leaveToMainMenu_;
        eng::Director::instance().replaceStack(
            {leaveToMainMenu_ ? static_cast<eng::Scene*>(MainScene::createScene()) : LevelScene::createScene()});
    }
}

void SoakMonkey::beforeFrame() {
    eng::Director& director = eng::Director::instance();
    if (director.isInTransition()) return;
    if (PlayScene* play = playLayerOf(director.runningScene())) {
        menuFrames_ = 0;
        playLevel(play);
    } else {
        sinceLevelEnd_ = 0;
        playLayer_ = nullptr;
        thumbs_.letGo(false);
        if (chance(1.0 / 45)) tapSomething();
        if (++menuFrames_ > kMenuFramesBeforeLevel) {
            // As a level button does: the play scene pushed above the level selection.
            menuFrames_ = 0;
            if (played_.size() >= static_cast<size_t>(kLevels)) played_.clear();
            int level = 1;
            while (played_.count(level)) ++level;
            director.replaceStack({LevelScene::createScene(), PlayScene::createScene(level)});
            ++levelsChosen_;
        }
    }
    if (chance(1.0 / 300)) strayTouch();
    if (chance(1.0 / 2400)) {
        eng::InputEvent back;
        back.type = Type::KeyRelease;
        back.key = eng::KeyCode::Back;
        director.queueInput(back);
    }
}
