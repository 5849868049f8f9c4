#include "engine/nodes/Scene.h"

#include "engine/nodes/SceneServices.h"

namespace eng {

Scene::~Scene() = default;

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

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
