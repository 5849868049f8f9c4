#pragma once
// A holder of menu items that takes touches one at a time. A touch that begins on an enabled, visible
// item is claimed and swallowed; the item shows selected while the finger is on it and is activated
// when the touch ends on it. Touches that begin elsewhere, on a disabled item, or while the menu or
// an ancestor is hidden go on to other listeners. The menu sits at (0, 0) with its items placed in
// its own space.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace eng {

class MenuItem;
class Touch;
class TouchListener;

class Menu : public Node {
public:
    [[nodiscard]] static Menu* create();
    [[nodiscard]] static Menu* create(const std::vector<MenuItem*>& items);
    [[nodiscard]] bool init() override;

    void addItem(MenuItem* item);
    // A disabled menu claims no touch at all.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;
    ~Menu() override;

private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();

    RefPtr<TouchListener> listener_;
    RefPtr<MenuItem> tracked_;  // the item the claimed touch began on
    bool enabled_ = true;
};

}  // namespace eng
