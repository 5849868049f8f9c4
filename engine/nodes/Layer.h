#pragma once
// A full-screen container that can take touches and the back key through its own virtual handlers.
// Touch input, once enabled, is a scene-graph listener on this layer: all touches at once by default,
// or one at a time (claim by returning true from onTouchBegan, optionally swallowing).
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/nodes/Node.h"

namespace eng {

class Touch;
class TouchListener;
class TouchAllAtOnceListener;
class KeyListener;

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node {
public:
    [[nodiscard]] static Layer* create();
    [[nodiscard]] bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Takes effect when touch input is (re-)enabled.
    void setTouchMode(TouchMode mode);
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // All at once.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches);
    // One by one.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // Keys arrive on release.
    virtual void onKeyReleased(KeyCode key);

protected:
    Layer() = default;
    ~Layer() override;

private:
    void addTouchListener();
    void removeTouchListener();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    TouchMode mode_ = TouchMode::AllAtOnce;
    TouchListener* oneByOne_ = nullptr;
    TouchAllAtOnceListener* allAtOnce_ = nullptr;
    KeyListener* keys_ = nullptr;
};

}  // namespace eng
