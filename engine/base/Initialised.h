#pragma once
// The two-phase making every create() shares: an object just made with new is set up by its init
// operation; set up, it goes to the release pool and is returned, otherwise its one reference is
// dropped (which deletes it) and the result is null.
//     Layer* Layer::create() { return initialised(new Layer()); }
//     LayerColor* LayerColor::create(Color4 color) {
//         return initialised(new LayerColor(), [&](LayerColor& layer) { return layer.initWithColor(color); });
//     }
#include <functional>
#include <utility>

namespace eng {

template <class T, class Init, class... Args>
[[nodiscard]] T* initialised(T* object, Init init, Args&&... args) {
    if (!std::invoke(init, *object, std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <class T>
[[nodiscard]] T* initialised(T* object) {
    return initialised(object, [](T& made) { return made.init(); });
}

}  // namespace eng
