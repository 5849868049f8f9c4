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
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    size_t countFor(const Node* target) const;
    size_t size() const;

    // One frame for every running action. Actions added during this call wait for the next one.
    void update(Ticks ticks);
    void clear();

private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        uint64_t round;  // update round in which it was added
        bool dead = false;
    };
    std::vector<Entry> entries_;
    uint64_t round_ = 0;
    bool updating_ = false;
};

}  // namespace eng
