#pragma once
// What a finger could press now in a scene, for the runs that play the whole game by random input.
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

// Buttons and menu items shown (with every ancestor), and enabled where that applies.
std::vector<const eng::Node*> pressableNodes(eng::Scene* scene);
// The middle of a node's content, in scene coordinates.
eng::Vec2 centreOf(const eng::Node* node);
