/*
 * Turns one input event into handler calls on the listeners that may hear it. dispatch sends keys
 * and touches down separate paths; both take a sorted snapshot from ordered() and ask hears()
 * again before calling, because an earlier handler may have removed, disabled or hidden a later
 * listener. A touch keeps its entries in touches_ and claims_ from its down event until its up or
 * cancel. Listeners removed while handlers run are only marked, and sweep() erases them once no
 * dispatch is under way.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <tuple>

#include "engine/base/Precondition.h"
#include "engine/input/KeyListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchAllAtOnceListener.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Scene.h"

namespace eng {

// Defined here, where Touch and TouchListener are complete types; the header only declares them.
EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// Registration numbers keep rising and settle ties in ordered(). A listener added by a handler is
// not in the snapshot being walked, but can be in one made later for the same event.
void EventDispatcher::addSceneGraphListener(EventListener* listener, Node* node) {
    ENG_REQUIRE(listener && node, "adding a null input listener or one for a null node");
    ENG_REQUIRE(!listener->registered_, "adding an input listener that is already registered");
    listener->node_ = node;
    listener->priority_ = 0;
    listener->sceneGraph_ = true;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.pushBack(listener);
}

void EventDispatcher::addFixedListener(EventListener* listener, int priority, Node* node) {
    ENG_REQUIRE(listener, "adding a null input listener");
    ENG_REQUIRE(!listener->registered_, "adding an input listener that is already registered");
    listener->node_ = node;
    // 0 is the scene graph's own place; a fixed 0 goes right after it.
    listener->priority_ = priority == 0 ? 1 : priority;
    listener->sceneGraph_ = false;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.pushBack(listener);
}

// Null or an unregistered listener is ignored. The node pointer is cleared at once, since the
// entry may stay in the list until the dispatch ends.
void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    listener->node_ = nullptr;
    sweep();
}

void EventDispatcher::removeListenersForNode(Node* node) {
    // Marks first and erases afterwards, so the list does not change under the loop.
    for (EventListener* l : listeners_) {
        if (l->node_ != node) continue;
        l->registered_ = false;
        l->node_ = nullptr;
    }
    sweep();
}

void EventDispatcher::sweep() {
    if (dispatching_ > 0) return;
    // Goes backwards, so that an erase shifts only entries already visited.
    for (size_t i = listeners_.size(); i-- > 0;)
        if (!listeners_[i]->registered_) listeners_.erase(i);
}

// Touches and claims go at once even during a dispatch; dispatchTouch holds its own references to
// those it is using.
void EventDispatcher::clear() {
    for (EventListener* l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    sweep();
    claims_.clear();
    touches_.clear();
}

size_t EventDispatcher::listenerCount() const {
    // Counts the marks, not the list, which may still hold removed listeners during a dispatch.
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const EventListener* l) { return l->registered_; }));
}

// Null when the id is not down. While the handlers of an up or cancel run, the touch can still be
// found.
Touch* EventDispatcher::touch(int id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : it->second.get();
}

bool EventDispatcher::hears(const EventListener* listener, Scene* scene) const {
    if (!listener->registered_ || !listener->enabled_) return false;
    const Node* node = listener->node_;
    // Without a node, a fixed listener hears in whichever scene runs, while a scene-graph listener
    // hears nothing.
    if (!node) return !listener->sceneGraph_;
    return node->isRunning() && node->scene() == scene && node->isVisibleInTree();
}

std::vector<EventListener*> EventDispatcher::ordered(Scene* scene, bool oneByOne, bool keys) const {
    // Must come first: drawOrder() is the sort key below. The scene may not be null here, which
    // both callers check.
    scene->numberDrawOrder();
    struct Item {
        int group;
        long long key;
        unsigned long order;
        EventListener* listener;
    };
    std::vector<Item> items;
    for (EventListener* l : listeners_) {
        // keys takes precedence over oneByOne, which then has no effect.
        bool wanted = keys       ? dynamic_cast<KeyListener*>(l) != nullptr
                      : oneByOne ? dynamic_cast<TouchListener*>(l) != nullptr
                                 : dynamic_cast<TouchAllAtOnceListener*>(l) != nullptr;
        if (!wanted) continue;
        if (!hears(l, scene)) continue;
        if (l->sceneGraph_) {
            // Drawn last, asked first.
            items.push_back({1, -static_cast<long long>(l->node_->drawOrder()), l->order_, l});
        } else {
            items.push_back({l->priority_ < 0 ? 0 : 2, l->priority_, l->order_, l});
        }
    }
    // Fixed -5 gives {0, -5}, nodes drawn 7th and 3rd give {1, -7} and {1, -3}, and fixed 2 gives
    // {2, 2}, so they are asked in that order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.group, a.key, a.order) < std::tie(b.group, b.key, b.order);
    });
    std::vector<EventListener*> out;
    out.reserve(items.size());
    for (const Item& i : items) out.push_back(i.listener);
    return out;
}

void EventDispatcher::dispatch(const InputEvent& event, Scene* scene) {
    // A count and not a flag: if a handler dispatches another event, the inner call drops it from
    // 2 to 1 and its sweep still does nothing.
    ++dispatching_;
    if (event.type == InputEvent::Type::KeyRelease) {
        dispatchKey(event, scene);
    } else {
        dispatchTouch(event, scene);
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::dispatchKey(const InputEvent& event, Scene* scene) {
    if (!scene || scene->isTransition()) return;
    // Keys cannot be swallowed; each listener that still hears gets the release.
    for (EventListener* l : ordered(scene, false, true)) {
        auto* keys = static_cast<KeyListener*>(l);
        if (hears(keys, scene) && keys->onReleased) keys->onReleased(event.key);
    }
}

void EventDispatcher::dispatchTouch(const InputEvent& event, Scene* scene) {
    using Type = InputEvent::Type;
    // Keeps the touch alive through the handlers even if one of them calls clear().
    RefPtr<Touch> touch;
    if (event.type == Type::TouchDown) {
        // A second down for an id that is still down replaces the old touch: its claims lapse.
        claims_.erase(event.touchId);
        touch = Touch::create(event.touchId, event.viewLocation);
        touches_[event.touchId] = touch;
    } else {
        auto it = touches_.find(event.touchId);
        if (it == touches_.end()) return;  // never went down (or went down before a reset)
        touch = it->second;
        touch->moveTo(event.viewLocation);
    }
    bool ends = event.type == Type::TouchUp || event.type == Type::TouchCancel;
    // Checked only after the touch has been recorded or moved, so a touch that ends during a
    // transition is still forgotten below.
    bool heard = scene && !scene->isTransition();

    bool swallowed = false;
    if (heard && event.type == Type::TouchDown) {
        for (EventListener* l : ordered(scene, true, false)) {
            auto* one = static_cast<TouchListener*>(l);
            if (!hears(one, scene) || !one->onBegan) continue;
            // Returning false declines the touch: the listener gets none of its later moves or its
            // end.
            if (!one->onBegan(touch.get())) continue;
            claims_[event.touchId].push_back(one);
            if (one->swallowsTouches()) {
                swallowed = true;
                break;
            }
        }
    } else if (heard) {
        auto claimed = claims_.find(event.touchId);
        // A copy, because a handler may change claims_ while the loop runs.
        std::vector<RefPtr<TouchListener>> claimers;
        if (claimed != claims_.end()) claimers = claimed->second;
        for (TouchListener* one : claimers) {
            // A claim outlasts removal from the dispatcher, so registration is checked again for
            // each event.
            if (!one->isRegistered() || !one->isEnabled()) continue;
            const Node* node = one->node();
            // Out of the running scene: nothing at all. Hidden but still there: told it is over.
            if (node && (!node->isRunning() || node->scene() != scene)) continue;
            // A hidden claimer hears no moves, and its up arrives as a cancel.
            bool live = hears(one, scene);
            if (event.type == Type::TouchMove) {
                if (live && one->onMoved) one->onMoved(touch.get());
            } else if (event.type == Type::TouchUp && live) {
                if (one->onEnded) one->onEnded(touch.get());
            } else if (one->onCancelled) {
                // Cancelled, or ended while its node was hidden: the claimer is told it is over
                // without being told it was completed.
                one->onCancelled(touch.get());
            }
            // Reached by hidden claimers too: a swallowed touch stays away from the all-at-once
            // listeners while its claimer's node is hidden.
            if (one->swallowsTouches()) swallowed = true;
        }
    }
    if (heard && !swallowed) {
        std::vector<Touch*> touches{touch.get()};
        for (EventListener* l : ordered(scene, false, false)) {
            auto* all = static_cast<TouchAllAtOnceListener*>(l);
            if (!hears(all, scene)) continue;
            const TouchAllAtOnceListener::Handler* handler = nullptr;
            switch (event.type) {
                case Type::TouchDown: handler = &all->onBegan; break;
                case Type::TouchMove: handler = &all->onMoved; break;
                case Type::TouchUp: handler = &all->onEnded; break;
                default: handler = &all->onCancelled; break;
            }
            if (*handler) (*handler)(touches);
        }
    }
    // Comes last and does not depend on heard, so the id is free again even when no listener was
    // told.
    if (ends) {
        claims_.erase(event.touchId);
        touches_.erase(event.touchId);
    }
}

}  // namespace eng
