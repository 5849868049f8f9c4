/*
 * Looks at the engine's and the game's state once a frame, counts what it sees and returns a
 * message for the first rule found broken. The checks run from the outside in: the running scene,
 * the depth of the stack, the dialogs, the screen's own rules, then whether something can be
 * pressed and the stored gold. Several of them compare with the frame before, so afterFrame() has
 * to be called after every frame. The two coverage methods only read the counters it has gathered.
 */
#include "StressWatch.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "Pressable.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/app/SplashScreen.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/dialogs/PauseDialog.h"
#include "game/hud/BarTopSprite.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/menus/UpgradeDialog.h"
#include "game/play/PlayScene.h"

namespace {

// A screen may show nothing to press for a moment (a dialog arriving, the main menu's buttons
// switched off while the shop slides away), never for longer than this.
constexpr uint64_t kMostFramesWithNothingToPress = 3 * 60;

// Looks at the scene's direct children only, and returns the first that is a T or derives from it.
template <class T>
T* layerOf(eng::Scene* scene) {
    for (eng::Node* child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// Patterns take their numbers as %lld. One with a single number leaves b unused, and a text over
// 159 characters is cut.
std::string format(const char* pattern, long long a, long long b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

}  // namespace

std::string StressWatch::afterFrame() {
    eng::Director& director = eng::Director::instance();
    // After the game has ended there is no scene to judge until it is launched again.
    if (director.hasEnded()) return {};
    eng::Scene* scene = director.runningScene();
    if (!scene) return "no scene runs";
    if (!scene->isRunning()) return "the running scene has not entered";
    // A change asked for in this frame is on the stack already and runs from the next frame.
    const bool changing = director.isSceneChangePending();
    const size_t depth = director.sceneCount();
    // Noted before the limit is checked, so a stack that breaks the rule still shows in the
    // coverage.
    deepestStack_ = std::max(deepestStack_, depth);
    if (depth > 2) return format("%lld scenes on the stack", static_cast<long long>(depth));
    if (director.isInTransition()) {
        // A pending change excuses the depth here and in the checks below, since the stack may
        // already hold the next screen while the old one still runs.
        if (depth != 1 && !changing)
            return format("%lld scenes on the stack during a fade", static_cast<long long>(depth));
        // A fade skips the remaining checks and leaves the dialog, intro and nothing-to-press
        // state as it was before it.
        return {};
    }

    // Dialogs shown, in the whole running scene.
    std::array<bool, kDialogs> now{};
    // A hidden node ends the walk for its whole branch, so a dialog under a hidden parent does not
    // count as shown. It is a std::function because the lambda calls itself.
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        if (!node->isVisible()) return;
        if (dynamic_cast<PauseDialog*>(node)) now[kPause] = true;
        if (dynamic_cast<CompleteDialog*>(node)) now[kResult] = true;
        if (dynamic_cast<UpgradeDialog*>(node)) now[kShopDialog] = true;
        for (eng::Node* child : node->children()) walk(child);
    };
    walk(scene);
    int shown = 0;
    for (size_t d = 0; d < kDialogs; ++d) {
        // Counts a dialog when it appears, not for each frame it stays: one seen for 200 frames on
        // end adds 1.
        if (now[d] && !dialogWasShown_[d]) ++dialogShows_[d];
        shown += now[d];
    }
    dialogWasShown_ = now;
    if (shown > 1) {
        // The flags print as 0 or 1: pause and shop together give "pause 1, result 0, shop".
        return format("dialogs shown at once: pause %lld, result %lld", now[kPause], now[kResult]) +
               (now[kShopDialog] ? ", shop" : "");
    }

    const bool splash = layerOf<SplashScreen>(scene) != nullptr;
    if (PlayScene* play = layerOf<PlayScene>(scene)) {
        ++screenFrames_[kPlay];
        if (depth != 2 && !changing)
            return format("a level with %lld scenes on the stack", static_cast<long long>(depth));
        // _barTop is shared between levels, so one left over from an earlier level would have
        // another parent.
        if (_barTop == nullptr || _barTop->parent() != play) return "the top bar in use is not the running level's";
        // Each level start, a restart included, runs its intro text.
        const bool intro = play->getChildByName("TEXT_INTRO") != nullptr;
        // Counted on the first frame that shows the intro. The same level started again raises
        // levelsEntered_ once more, but stays a single entry in levels_.
        if (intro && !inIntro_) {
            ++levelsEntered_;
            levels_.insert(PlayScene::_currLevel);
            // The mission's value is used directly as an index into three slots, so it must stay
            // within 0 to 2, in the order that the names in missingCoverage() follow.
            ++missionLevels_[static_cast<size_t>(play->_stateMission)];
        }
        inIntro_ = intro;
        auto* result = dynamic_cast<CompleteDialog*>(play->getChildByName("COMPLETED"));
        if (play->isLevelEnded() && !(result && result->isVisible())) return "an ended level shows no result";
    } else {
        // Leaving the level forgets its intro, so the next level's intro counts as a new entry
        // even if this one was left during its own.
        inIntro_ = false;
        if (depth != 1 && !changing)
            return format("a menu with %lld scenes on the stack", static_cast<long long>(depth));
        if (splash) {
            ++screenFrames_[kSplash];
        } else if (layerOf<LevelScene>(scene)) {
            ++screenFrames_[kLevelSelection];
        } else if (MainScene* menu = layerOf<MainScene>(scene)) {
            eng::Node* shop = menu->getChildByName("UPGRADE_DIALOG");
            // The shop is a dialog inside the main menu's layer, so its visibility decides which
            // of the two screens the frame counts for.
            ++screenFrames_[shop && shop->isVisible() ? kShop : kMainMenu];
        }
    }

    if (!splash && pressableNodes(scene).empty()) {
        // With a limit of 180 the 180th such frame in a row still passes and the 181st is
        // reported.
        if (++framesWithNothingToPress_ > kMostFramesWithNothingToPress)
            return format("nothing to press for %lld frames", static_cast<long long>(framesWithNothingToPress_));
    } else {
        framesWithNothingToPress_ = 0;
    }

    // Read as stored, without the range the game applies on reading.
    const int gold = eng::SettingsStore::instance().getInt("gold", 0);
    if (gold < 0) return format("the stored gold is %lld", gold);
    return {};
}

std::string StressWatch::missingCoverage() const {
    // These names are matched to the counters by position, so their order must follow the Screen
    // and Dialog enums.
    static const char* const screens[kScreens] = {"splash", "main menu", "shop", "level selection", "level"};
    static const char* const dialogs[kDialogs] = {"pause dialog", "result dialog", "shop dialog"};
    static const char* const missions[3] = {"kill-all level", "hole level", "item level"};
    std::string missing;
    // Puts a comma before each name but the first.
    auto add = [&](const char* what) { missing += (missing.empty() ? "" : ", ") + std::string(what); };
    for (int s = 0; s < kScreens; ++s)
        if (screenFrames_[static_cast<size_t>(s)] == 0) add(screens[s]);
    for (int d = 0; d < kDialogs; ++d)
        if (dialogShows_[static_cast<size_t>(d)] == 0) add(dialogs[d]);
    for (int m = 0; m < 3; ++m)
        if (missionLevels_[static_cast<size_t>(m)] == 0) add(missions[m]);
    return missing;
}

std::string StressWatch::coverage() const {
    char text[512];
    std::snprintf(
        text, sizeof text,
        "screens (frames): splash %llu, main menu %llu, shop %llu, level selection %llu, level %llu\n"
        "levels entered: %llu (%zu of the 26 levels; kill-all %llu, hole %llu, item %llu)\n"
        "dialogs shown: pause %llu, result %llu, shop %llu; deepest stack %zu\n",
        static_cast<unsigned long long>(screenFrames_[kSplash]),
        static_cast<unsigned long long>(screenFrames_[kMainMenu]),
        static_cast<unsigned long long>(screenFrames_[kShop]),
        static_cast<unsigned long long>(screenFrames_[kLevelSelection]),
        static_cast<unsigned long long>(screenFrames_[kPlay]), static_cast<unsigned long long>(levelsEntered_),
        levels_.size(), static_cast<unsigned long long>(missionLevels_[0]),
        static_cast<unsigned long long>(missionLevels_[1]), static_cast<unsigned long long>(missionLevels_[2]),
        static_cast<unsigned long long>(dialogShows_[kPause]), static_cast<unsigned long long>(dialogShows_[kResult]),
        static_cast<unsigned long long>(dialogShows_[kShopDialog]), deepestStack_);
    return text;
}
