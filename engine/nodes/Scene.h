#pragma once
// The root of a scene graph, run by the director's scene stack. Its content size is the visible
// size. A scene may carry one system (physics) that the director steps every frame while the scene
// is running.
#include <memory>

#include "engine/nodes/Node.h"
#include "engine/nodes/SceneSystem.h"

namespace eng {

class Scene : public Node {
public:
    [[nodiscard]] static Scene* create();
    [[nodiscard]] bool init() override;

    void setSystem(std::unique_ptr<SceneSystem> system) { system_ = std::move(system); }
    SceneSystem* system() const { return system_.get(); }

    // Numbers every node of the scene in drawing order (see Node::drawOrder).
    void numberDrawOrder();

    // A transition scene shows other scenes; the director uses this to keep input away.
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
    ~Scene() override;

private:
    std::unique_ptr<SceneSystem> system_;
};

}  // namespace eng
