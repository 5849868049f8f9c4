#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Precondition.h"
#include "engine/nodes/Node.h"

namespace eng {

void ActionManager::add(Action* action, Node* target) {
    // A null action is what a factory makes of missing content: it runs as nothing.
    if (!action) return;
    ENG_REQUIRE(target, "running an action on a null node");
    ENG_REQUIRE(!action->isRunning(), "running an action that is already running");
    entries_.push_back(std::make_unique<Entry>(Entry{target, action, round_, false}));
    byTarget_[target].push_back(entries_.back().get());
    ++live_;
    action->start(target);
}

void ActionManager::stop(Entry* entry) {
    entry->dead = true;
    auto it = byTarget_.find(entry->target);
    if (it != byTarget_.end()) {
        std::erase(it->second, entry);
        if (it->second.empty()) byTarget_.erase(it);
    }
    --live_;
    ++dead_;
    // The entry stays until the next sweep: the action may run new ones as it stops.
    RefPtr<Action> action = entry->action;
    action->stop();
}

template <class Match>
ActionManager::Entry* ActionManager::firstOf(const Node* target, Match match) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Entry* e : it->second)
        if (match(*e)) return e;
    return nullptr;
}

// Also the actions a stopping one runs on the same node stop.
void ActionManager::removeAll(Node* target) {
    while (Entry* e = firstOf(target, [](const Entry&) { return true; })) stop(e);
    if (dead_ > live_) sweep();
}

// Every running action with the tag stops, not only the first: a tag names a kind of effect.
void ActionManager::removeByTag(Node* target, int tag) {
    while (Entry* e = firstOf(target, [tag](const Entry& x) { return x.action->tag() == tag; })) stop(e);
    if (dead_ > live_) sweep();
}

void ActionManager::sweep() {
    if (updating_ || dead_ == 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    dead_ = 0;
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    Entry* e = firstOf(target, [tag](const Entry& x) { return x.action->tag() == tag; });
    return e ? e->action.get() : nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? 0 : it->second.size();
}

void ActionManager::update(Ticks ticks) {
    bool outer = !updating_;
    updating_ = true;
    // By index: a step may run new actions, which are added at the end.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->round == round_ || e->target->isHalted()) continue;
        // Both stay alive through the step even if the action removes its own node.
        RefPtr<Node> target(e->target);
        RefPtr<Action> action = e->action;
        action->step(ticks);
        if (!e->dead && action->isDone()) stop(e);
    }
    if (outer) {
        updating_ = false;
        sweep();
    }
}

void ActionManager::clear() {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i]->dead) stop(entries_[i].get());
    sweep();
}

}  // namespace eng
