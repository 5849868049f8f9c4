#pragma once
// Keeps a followed node in the middle of the visible area by moving the target (usually the
// followed node's parent, a map), but never so far that anything outside bounds (in the target's
// space) comes into view. A bounds smaller than the screen is centred. Ends when the followed node
// leaves the running scene.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Follow : public Action {
public:
    [[nodiscard]] static Follow* create(Node* followed, const Rect& bounds);
    // Without bounds: the followed node is always centred.
    [[nodiscard]] static Follow* create(Node* followed);
    void start(Node* target) override;
    void step(Ticks ticks) override;
    bool isDone() const override;
    void stop() override;
    // Added to the target's place after the bounds are applied, from the next step on: a camera
    // shake moves the view a little without the followed node leaving the middle for good.
    void setOffset(Vec2 offset) { offset_ = offset; }
    Vec2 offset() const { return offset_; }

private:
    Follow(Node* followed, const Rect& bounds, bool bounded);
    RefPtr<Node> followed_;
    Rect bounds_;
    bool bounded_;
    Vec2 offset_;
};

}  // namespace eng
