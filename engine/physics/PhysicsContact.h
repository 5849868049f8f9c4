#pragma once
// Two bodies that began to touch in the last step. Both are still in the world and still on their
// nodes when a listener hears of it.
namespace eng {

class PhysicsBody;

class PhysicsContact {
public:
    PhysicsContact(PhysicsBody* a, PhysicsBody* b) : a_(a), b_(b) {}
    PhysicsBody* bodyA() const { return a_; }
    PhysicsBody* bodyB() const { return b_; }

private:
    PhysicsBody* a_;
    PhysicsBody* b_;
};

}  // namespace eng
