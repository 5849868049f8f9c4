#pragma once
// The panel shown while a level is paused: a dimmed screen and a box that slides down with three
// buttons (resume, back to the level selection, restart). Built once per play layer and reused.
#include "engine/actions/MoveTo.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"

namespace eng {
class Ref;
class Touch;
}  // namespace eng

class PlayScene;

class PauseDialog : public eng::LayerColor {
public:
    [[nodiscard]] static PauseDialog* create(PlayScene* delegate);

    explicit PauseDialog(PlayScene* delegate);
    ~PauseDialog() override;
    [[nodiscard]] bool init() override;

    virtual PlayScene* getDelegate2() const { return _delegate2; }
    virtual void setDelegate2(PlayScene* delegate) { _delegate2 = delegate; }

    void showDialog();
    void closeDialog();
    // Gone at once, without the slide: the level has ended under it and its result takes the screen.
    void hideAtOnce();
    // The view's size changed: the dimmed screen covers the new visible area and the box stands
    // where a slide at that size ends; a slide under way goes on to where it ends at the new size,
    // over the time it has left.
    void layOut();

    // While the level is paused the dimmed screen takes every touch its buttons leave: the sticks,
    // the gun arrows and the compass under it must not answer.
    bool onTouchBegan(eng::Touch* touch) override;

    void resumeCallback(eng::Ref* sender);
    void menuCallback(eng::Ref* sender);
    void restartCallback(eng::Ref* sender);

private:
    // Slides the box in to the middle of the screen, or out above it (and the dialog goes).
    void slide(bool out);

    PlayScene* _delegate2;  // back pointer: the play layer owns the dialog
    // The box's slide, in or out, while it may still be under way.
    eng::RefPtr<eng::MoveTo> slide_;
    bool slidingOut_ = false;
};
