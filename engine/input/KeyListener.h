#pragma once
// Key releases (the back key).
#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace eng {

class KeyListener : public EventListener {
public:
    [[nodiscard]] static KeyListener* create();
    std::function<void(KeyCode)> onReleased;

private:
    KeyListener() = default;
};

}  // namespace eng
