/*
 * Runs two scenes side by side under a coloured cover and passes the life-cycle calls on to them.
 * onEnter() starts the incoming scene and a timer that counts ticks; finish() then reports to
 * SceneServices. onExit() and cleanup() read finished_ to tell a completed fade from one cut
 * short.
 */
#include "engine/nodes/TransitionFade.h"

#include <algorithm>

#include "engine/base/Initialised.h"
#include "engine/base/Precondition.h"
#include "engine/nodes/SceneServices.h"
#include "engine/render/Renderer.h"

namespace eng {

TransitionFade::TransitionFade(double seconds, Scene* incoming, Color3 color)
    : duration_(GameTime::fromSeconds(seconds)), in_(incoming), color_(color) {}

TransitionFade* TransitionFade::create(double seconds, Scene* incoming, Color3 color) {
    ENG_REQUIRE_OR(incoming, nullptr, "fading to a null scene");
    return initialised(new TransitionFade(seconds, incoming, color));
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (out_) out_->onExitTransitionStarted();
    in_->onEnter();
    elapsed_ = 0;
    schedule(
        "fade",
        [this](float) {
            // Counts one fixed frame per call and ignores the time passed in.
            elapsed_ += GameTime::kFrameTicks;
            if (elapsed_ >= duration_) finish();
        },
        0);
}

void TransitionFade::finish() {
    if (finished_) return;
    // Set before finishTransition(), since onExit() and cleanup() depend on it.
    finished_ = true;
    unschedule("fade");
    SceneServices::instance().finishTransition(this, in_.get());
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    if (finished_) {
        in_->onEnterTransitionFinished();
    } else if (in_->isRunning()) {
        // Cut short by another scene change: the incoming scene goes too.
        in_->onExitTransitionStarted();
        in_->onExit();
    }
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    // After a completed fade the incoming scene lives on, so its timers and actions must not be
    // cleaned up.
    if (!finished_) in_->cleanup();
}

void TransitionFade::visit(Renderer& renderer, const Transform& parentToWorld) {
    double progress =
        duration_ > 0 ? std::min(1.0, static_cast<double>(elapsed_) / static_cast<double>(duration_)) : 1.0;
    // First half: the old scene darkens into the colour; second half: the new one comes out of it.
    double cover = progress < 0.5 ? progress * 2 : (1 - progress) * 2;
    // At progress 0.25 the old scene shows under cover 0.5, alpha 128; at 0.5 the scenes swap
    // behind full cover, alpha 255.
    Scene* shown = progress < 0.5 ? out_.get() : in_.get();
    if (shown) shown->visit(renderer, parentToWorld);
    auto alpha = static_cast<uint8_t>(std::clamp(cover, 0.0, 1.0) * 255 + 0.5);
    Rect all = renderer.visibleRect();
    renderer.fillRect(all, Transform::identity(), {color_.r, color_.g, color_.b, alpha});
}

}  // namespace eng
