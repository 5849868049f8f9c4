#pragma once
// Delivers input to listeners. For each touch event the one-at-a-time listeners are asked first,
// in priority order (fixed negative, then scene graph with the node drawn last first, then fixed
// positive; equal priorities in registration order); the all-at-once listeners then get, in the
// same order, the touches no one swallowed. Only the running scene's listeners hear anything
// (fixed-priority listeners without a node always hear), and nobody hears while a transition runs.
//
// The director owns the one dispatcher and feeds it at the start of each frame; code adds listeners:
//     auto* touch = eng::TouchListener::create();
//     touch->setSwallowTouches(true);
//     touch->onBegan = [button](eng::Touch* t) { return button->containsWorldPoint(t->location()); };
//     touch->onEnded = [button](eng::Touch*) { press(button); };
//     eng::SceneServices::instance().eventDispatcher().addSceneGraphListener(touch, button);
// A listener bound to a node goes when the node does; Layer and the widgets do this for themselves.
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/input/InputEvent.h"

namespace eng {

class EventListener;
class KeyListener;
class Node;
class Scene;
class Touch;
class TouchAllAtOnceListener;
class TouchListener;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addSceneGraphListener(EventListener* listener, Node* node);
    // A fixed-priority listener may still name a node; it then hears only while that node is in the
    // running scene and visible. Priority 0 is reserved for the scene graph.
    void addFixedListener(EventListener* listener, int priority, Node* node = nullptr);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    void clear();
    size_t listenerCount() const;

    // Delivers one event to the listeners of scene (null or a transition: nobody hears).
    void dispatch(const InputEvent& event, Scene* scene);
    // Touches currently down, by id.
    Touch* touch(int id) const;
    size_t touchesDown() const { return touches_.size(); }

private:
    struct Entry;
    void dispatchTouch(const InputEvent& event, Scene* scene);
    void dispatchKey(const InputEvent& event, Scene* scene);
    std::vector<EventListener*> ordered(Scene* scene, bool oneByOne, bool keys) const;
    bool hears(const EventListener* listener, Scene* scene) const;
    void sweep();

    RefVector<EventListener> listeners_;
    std::map<int, RefPtr<Touch>> touches_;
    // For each touch id, the one-at-a-time listeners that claimed it, in the order they claimed.
    std::map<int, std::vector<RefPtr<TouchListener>>> claims_;
    unsigned long nextOrder_ = 1;
    int dispatching_ = 0;
};

}  // namespace eng
