#pragma once
// Base of the input listeners. A listener is registered with the dispatcher either for a node
// (scene-graph priority: the node drawn last hears first; it hears only while the node is in the
// running scene and it and all its ancestors are visible) or with a fixed priority (negative
// before all scene-graph listeners, positive after them).
#include "engine/base/Ref.h"

namespace eng {

class Node;

class EventListener : public Ref {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* node() const { return node_; }
    int fixedPriority() const { return priority_; }
    bool isRegistered() const { return registered_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;  // back pointer; the node removes its listeners when it goes
    int priority_ = 0;
    bool enabled_ = true;
    bool registered_ = false;
    bool sceneGraph_ = false;
    unsigned long order_ = 0;
};

}  // namespace eng
