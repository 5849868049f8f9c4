#pragma once
// Runs the actions of every node. Actions are stepped in the order they were run. A node's actions
// do not advance while the node is paused or out of the running scene. Each node's running actions
// are also kept apart, so stopping or finding a node's actions costs what that node has, not what
// every node has.
#include <cstdint>
#include <memory>
#include <unordered_map>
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
    size_t size() const { return live_; }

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
    // Marks an entry dead, takes it off its node's list and stops its action.
    void stop(Entry* entry);
    // The first running action of the node that matches, or null.
    template <class Match>
    Entry* firstOf(const Node* target, Match match) const;
    // Drops dead entries from the run order (not while an update walks it).
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;                    // run order; owns the entries
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;  // running ones, per node
    size_t live_ = 0;
    size_t dead_ = 0;
    uint64_t round_ = 0;
    bool updating_ = false;
};

}  // namespace eng
