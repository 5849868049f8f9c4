/*
 * Walks the scene tree depth first, parents before children, and gathers the nodes a press could
 * act on; centreOf then turns such a node into the point to press.
 */
#include "Pressable.h"

#include <functional>

#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "game/hud/ButtonSprite.h"

std::vector<const eng::Node*> pressableNodes(eng::Scene* scene) {
    std::vector<const eng::Node*> found;
    std::function<void(const eng::Node*)> walk = [&](const eng::Node* node) {
        // Returning here skips the whole subtree, so a visible child of a hidden node is not
        // listed.
        if (!node->isVisible()) return;
        if (auto* item = dynamic_cast<const eng::MenuItem*>(node)) {
            if (item->isEnabled()) found.push_back(node);
        } else if (auto* button = dynamic_cast<const eng::Button*>(node)) {
            if (button->isEnabled()) found.push_back(node);
        } else if (dynamic_cast<const ButtonSprite*>(node)) {
            found.push_back(node);
        }
        // Children are visited even below a disabled or already listed node.
        for (const eng::Node* child : node->children()) walk(child);
    };
    if (scene) walk(scene);
    return found;
}

eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size size = node->contentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}
