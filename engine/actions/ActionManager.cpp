#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/nodes/Node.h"

namespace eng {

void ActionManager::add(Action* action, Node* target) {
    ENG_REQUIRE(action && target, "running a null action or an action on a null node");
    if (action->isRunning()) {
        ENG_LOG("action is already running; not run again");
        return;
    }
    entries_.push_back({target, action, round_, false});
    action->start(target);
}

void ActionManager::removeAll(Node* target) {
    stopWhere([target](const Entry& e) { return e.target == target; });
}

// Every running action with the tag stops, not only the first: a tag names a kind of effect.
void ActionManager::removeByTag(Node* target, int tag) {
    stopWhere([target, tag](const Entry& e) { return e.target == target && e.action->tag() == tag; });
}

template <class Match>
void ActionManager::stopWhere(Match match) {
    // By index: a stopping action may run new ones.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || !match(entries_[i])) continue;
        entries_[i].dead = true;
        RefPtr<Action> action = entries_[i].action;
        action->stop();
    }
    sweep();
}

// Dead entries stay in place while an update walks the list and go when it is done.
void ActionManager::sweep() {
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (const Entry& e : entries_)
        if (!e.dead && e.target == target && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) { return !e.dead && e.target == target; }));
}

size_t ActionManager::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::update(Ticks ticks) {
    bool outer = !updating_;
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || entries_[i].round == round_ || entries_[i].target->isHalted()) continue;
        // Both stay alive through the step even if the action removes its own node.
        RefPtr<Node> target(entries_[i].target);
        RefPtr<Action> action = entries_[i].action;
        action->step(ticks);
        if (!entries_[i].dead && action->isDone()) {
            entries_[i].dead = true;
            action->stop();
        }
    }
    if (outer) {
        updating_ = false;
        sweep();
    }
}

void ActionManager::clear() {
    for (Entry& e : entries_) {
        if (e.dead) continue;
        e.dead = true;
        e.action->stop();
    }
    if (!updating_) entries_.clear();
}

}  // namespace eng
