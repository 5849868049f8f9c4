#pragma once
// Nodes' bounding boxes, remembered. A box takes the node's turn (a sine and a cosine) to work
// out, and the bot asks for every alien's, item's and box's every frame while most of them stand
// still. So each slot keeps the box with what it was worked out from, everything
// Node::boundingBox reads (place, anchor, size, scale and turn, compared to the bit), and works
// it out again only when one of these has changed.
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}  // namespace eng

class BoundsMemo {
public:
    // The node's boundingBox(); `slot` is the node's place in its list.
    eng::Rect boundsOf(size_t slot, const eng::Node& node);

private:
    struct Inputs {
        float x, y, anchorX, anchorY, width, height, scaleX, scaleY, rotation;
        // To the bit: a turn of -0 gives a box of its own signed zeros.
        bool operator==(const Inputs& other) const { return std::memcmp(this, &other, sizeof(Inputs)) == 0; }
    };
    static_assert(sizeof(Inputs) == 9 * sizeof(float), "compared as bytes: no padding");
    struct Entry {
        Inputs inputs;
        eng::Rect box;
    };
    std::vector<Entry> entries_;
};
