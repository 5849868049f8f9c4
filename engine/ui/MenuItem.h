#pragma once
// One button of a menu: a normal picture, and optionally a selected one (shown while a finger is
// on it) and a disabled one. Pictures are nodes (usually sprites of atlas frames) and can be
// replaced later. The item's content size is its normal picture's; it is anchored at its centre.
#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    [[nodiscard]] static MenuItem* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                          Callback callback = {});
    // Pictures from atlas frames by name; an empty name means no such picture.
    [[nodiscard]] static MenuItem* createWithFrames(const std::string& normal, const std::string& selected,
                                                    const std::string& disabled = "", Callback callback = {});

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selected_; }
    Node* disabledImage() const { return disabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A disabled item ignores touches and shows its disabled picture if it has one, else its normal
    // picture dimmed to grey.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return isSelected_; }

    void select();
    void unselect();
    // Runs the callback with this item as the sender (enabled items only).
    void activate();

protected:
    MenuItem() = default;

private:
    void replace(Node*& slot, Node* image);
    void showState();

    Node* normal_ = nullptr;  // children of this item
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool isSelected_ = false;
};

}  // namespace eng
