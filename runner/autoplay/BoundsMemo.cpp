#include "runner/autoplay/BoundsMemo.h"

#include <bit>
#include <cstdint>

#include "engine/nodes/Node.h"

bool BoundsMemo::Inputs::operator==(const Inputs& other) const {
    // To the bit: a turn of -0 gives a box of its own signed zeros.
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    return same(x, other.x) && same(y, other.y) && same(anchorX, other.anchorX) && same(anchorY, other.anchorY) &&
           same(width, other.width) && same(height, other.height) && same(scaleX, other.scaleX) &&
           same(scaleY, other.scaleY) && same(rotation, other.rotation);
}

eng::Rect BoundsMemo::boundsOf(size_t slot, const eng::Node& node) {
    const eng::Vec2 position = node.position(), anchor = node.anchorPoint();
    const eng::Size size = node.contentSize();
    const Inputs inputs{position.x, position.y, anchor.x,      anchor.y,       size.width,
                        size.height, node.scaleX(), node.scaleY(), node.rotation()};
    if (slot < entries_.size() && entries_[slot].inputs == inputs) return entries_[slot].box;
    if (slot >= entries_.size()) entries_.resize(slot + 1);
    entries_[slot] = {inputs, node.boundingBox()};
    return entries_[slot].box;
}
