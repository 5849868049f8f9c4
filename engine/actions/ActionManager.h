#pragma once
// Runs the actions of every node. Actions are stepped in the order they were run. A node's actions
// do not advance while the node is paused or out of the running scene.
#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/time/GameTime.h"

namespace eng {

class Node;

class ActionManager {
public:
    void add(Action* action, Node* target);
    void removeAll(Node* target);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    size_t countFor(const Node* target) const;
    size_t size() const;

    // The director opens every frame with this: actions run from here on, up to and including
    // this frame's update, start moving with the next frame.
    void beginFrame() { ++round_; }
    // One frame for every running action.
    void update(Ticks ticks);
    void clear();

private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        uint64_t round;  // frame in which it was run
        bool dead = false;
    };
    template <class Match>
    void stopWhere(Match match);
    void sweep();

    std::vector<Entry> entries_;
    uint64_t round_ = 0;
    bool updating_ = false;
};

}  // namespace eng
