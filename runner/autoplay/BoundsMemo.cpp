/*
 * Answers from the slot's stored box while the node's nine inputs match, and otherwise measures
 * the node again and overwrites the slot.
 */
#include "runner/autoplay/BoundsMemo.h"

#include "engine/nodes/Node.h"

eng::Rect BoundsMemo::boundsOf(size_t slot, const eng::Node& node) {
    const eng::Vec2 position = node.position(), anchor = node.anchorPoint();
    const eng::Size size = node.contentSize();
    const Inputs inputs{position.x,  position.y,    anchor.x,      anchor.y,       size.width,
                        size.height, node.scaleX(), node.scaleY(), node.rotation()};
    if (slot < entries_.size() && entries_[slot].inputs == inputs) return entries_[slot].box;
    if (slot >= entries_.size()) entries_.resize(slot + 1);
    // When a removal shifts the list, the next node overwrites the entry here.
    entries_[slot] = {inputs, node.boundingBox()};
    return entries_[slot].box;
}
