#pragma once
// Something bound to one node from outside the node classes (a physics body, for one). The node
// owns it and tells it when the node joins or leaves the running scene and when the node goes away.
namespace eng {

class Node;

class NodeAttachment {
public:
    virtual ~NodeAttachment() = default;
    virtual void onNodeEnter(Node& node) { (void)node; }
    virtual void onNodeExit(Node& node) { (void)node; }
    // Called from the node's destructor, before the attachment itself is deleted.
    virtual void onNodeDestroyed(Node& node) { (void)node; }
};

}  // namespace eng
