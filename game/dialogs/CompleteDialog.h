#pragma once
// The panel that ends every level, won or lost: title, time, kills and gold, the stars and the
// reward of a won level, and one button that plays the next level (or the same one again). It
// also stores the unlocked level and the best stars of the level just played.
#include "engine/actions/MoveTo.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Sprite.h"

namespace eng {
class Ref;
}

class PlayScene;

class CompleteDialog : public eng::Sprite {
public:
    static constexpr int kLastLevel = 26;

    [[nodiscard]] static CompleteDialog* create(PlayScene* delegate);

    explicit CompleteDialog(PlayScene* delegate);
    ~CompleteDialog() override;
    [[nodiscard]] bool init() override;

    virtual PlayScene* getDelegate() const { return _delegate; }
    virtual void setDelegate(PlayScene* delegate) { _delegate = delegate; }

    // Every level end shows: a show while the dialog still slides away takes it over; a show while
    // it arrives (the same level end reported again) changes nothing.
    void show(bool isGameOver, int stars, int time, int killed, int gold, int nextLevel);
    void hide();
    // Sliding away after its button was pressed, the next level already running behind it.
    bool isLeaving() const;
    // Gone at once, as at the end of the slide away: the next level has been paused.
    void parkAtOnce();
    // The view's size changed: the box stands where a show or hide at that size ends; a slide
    // under way goes on to where it ends at the new size, over the time it has left.
    void layOut();
    void buttonCallback(eng::Ref* sender);

    // While shown, touches that land on the box stop here instead of reaching the level beneath.
    void onEnter() override;
    void onExit() override;

    PlayScene* _delegate;  // back pointer: the play layer owns the dialog
    int _numStar = 0;
    int _nextLevel = 0;
    int _bonusMoney = 0;
    bool _isGameOver = false;

private:
    void onArrived();
    // Parked, the dialog keeps nothing of the last result: stars hidden, no reward label.
    void clearResult();

    eng::RefPtr<eng::TouchListener> boxListener_;
    // The arrival's or the leaving's move, while it may still be under way.
    eng::RefPtr<eng::MoveTo> slide_;
};
