/*
 * Gives a scene the visible size and numbers its nodes from 1 in drawing order, starting afresh on
 * each call.
 */
#include "engine/nodes/Scene.h"

#include "engine/base/Initialised.h"
#include "engine/nodes/SceneServices.h"

namespace eng {

Scene::~Scene() = default;

Scene* Scene::create() { return initialised(new Scene()); }

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(SceneServices::instance().visibleSize());
    return true;
}

void Scene::numberDrawOrder() {
    uint64_t counter = 0;
    Node::numberDrawOrder(counter);
}

}  // namespace eng
