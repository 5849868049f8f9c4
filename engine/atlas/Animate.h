#pragma once
// Runs a frame animation on a sprite. Frame i of the run shows from i delays after the start; the
// action ends exactly after frames x delay x loops of game time, on the last frame (or on the
// sprite's earlier frame when the animation restores it). On a node that is not a sprite it only
// takes its time.
#include "engine/actions/FiniteTimeAction.h"
#include "engine/atlas/Animation.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Animate : public FiniteTimeAction {
public:
    // Null when there is no animation (a missing name in the cache).
    [[nodiscard]] static Animate* create(Animation* animation);

    void start(Node* target) override;
    void advanceTo(Ticks elapsed) override;
    Animation* animation() const { return animation_.get(); }

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    long shown_ = -1;
};

}  // namespace eng
