#pragma once
// Ties a physics body to its node's life: joins the world of the node's scene when the node enters
// the running scene, leaves it when the node exits or goes away.
#include "engine/base/RefPtr.h"
#include "engine/nodes/NodeAttachment.h"
#include "engine/physics/PhysicsBody.h"

namespace eng {

class PhysicsBinding : public NodeAttachment {
public:
    explicit PhysicsBinding(PhysicsBody* body) : body_(body) {}
    ~PhysicsBinding() override;

    PhysicsBody* body() const { return body_.get(); }
    // Puts the body into the world of the node's scene, if it has one and the body may go there.
    void join(Node& node);
    void leave();

    void onNodeEnter(Node& node) override { join(node); }
    void onNodeExit(Node& node) override;
    void onNodeDestroyed(Node& node) override;

private:
    RefPtr<PhysicsBody> body_;
};

}  // namespace eng
