#pragma once
// Replaces one scene by another through a colour: the outgoing scene fades to the colour over the
// first half, the incoming one fades in from it over the second half. Both scenes run their timers
// and actions meanwhile; no one hears input. The incoming scene is told its entering has finished
// when the transition ends, the outgoing one exits then.
#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "engine/time/GameTime.h"

namespace eng {

class TransitionFade : public Scene {
public:
    [[nodiscard]] static TransitionFade* create(double seconds, Scene* incoming, Color3 color = Color3::black());

    bool isTransition() const override { return true; }
    Scene* incoming() const { return in_.get(); }
    Scene* outgoing() const { return out_.get(); }
    // Set by the director before the transition runs.
    void setOutgoing(Scene* scene) { out_ = scene; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Transform& parentToWorld) override;

private:
    TransitionFade(double seconds, Scene* incoming, Color3 color);
    void finish();

    Ticks duration_;
    Ticks elapsed_ = 0;
    RefPtr<Scene> in_, out_;
    Color3 color_;
    bool finished_ = false;
};

}  // namespace eng
