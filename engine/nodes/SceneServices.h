#pragma once
// What the scene graph needs from the engine that runs it: the clock, the actions, the input
// events, the visible area, the end of a transition and the signal that textures are going. The
// director installs the one instance when it is made (`Director::instance()`), so a program makes
// its director before it runs, times or listens on a node (docs/architecture.md); nodes, actions, input and widgets
// reach it here and never name the director, which sits a layer above them (docs/architecture.md).
#include <cstddef>
#include <functional>

#include "engine/base/Geometry.h"

namespace eng {

class Action;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;

class SceneServices {
public:
    // The installed services; they live as long as the process.
    static SceneServices& instance();
    // The installed services, or null while no director has been made: nothing can then have
    // registered actions, timers or listeners with them.
    static SceneServices* installedOrNull();
    // Called once, by the director when it is made. The services must outlive every node.
    static void install(SceneServices& services);

    virtual Scheduler& scheduler() = 0;
    virtual EventDispatcher& eventDispatcher() = 0;
    // The actions running on a node; the action manager that runs them sits a layer above.
    virtual void addAction(Action* action, Node* target) = 0;
    virtual void removeActions(Node* target) = 0;
    virtual void removeActionByTag(Node* target, int tag) = 0;
    virtual Action* actionByTag(const Node* target, int tag) const = 0;
    virtual size_t actionCount(const Node* target) const = 0;
    // The visible part of the design area, in scene units.
    virtual Size visibleSize() const = 0;
    // View coordinates (screen pixels, origin top left) to scene coordinates.
    virtual Vec2 convertToScene(Vec2 viewPoint) const = 0;
    // A transition has run its course: its incoming scene takes its place.
    virtual void finishTransition(Scene* transition, Scene* incoming) = 0;
    // Caches built on textures register here; they are called before the view goes.
    virtual void addPurgeListener(std::function<void()> listener) = 0;

protected:
    SceneServices() = default;
    ~SceneServices() = default;
};

}  // namespace eng
