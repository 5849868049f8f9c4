#pragma once
// Base of every action. An action runs on one target node from start() until it is done or
// stopped. The action manager advances running actions by whole frames of game time; an action run
// during a frame starts moving with the next frame, so a 0.5 s action ends on the 30th frame after
// the one in which it was run, landing exactly on its end state.
#include "engine/base/Ref.h"
#include "engine/time/GameTime.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void start(Node* target);
    // Advances by ticks of game time.
    virtual void step(Ticks ticks) = 0;
    virtual bool isDone() const = 0;
    // Leaves the target where it is; the action does nothing more.
    virtual void stop();

    Node* target() const { return target_; }
    bool isRunning() const { return target_ != nullptr; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // back pointer: the node outlives its running actions

private:
    int tag_ = kInvalidTag;
};

}  // namespace eng
