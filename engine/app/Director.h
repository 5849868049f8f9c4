#pragma once
// Runs the game: the scene stack, game time and the frame.
//
// Order of work in one frame (tick), fixed:
//   0. a scene change asked for during the previous frame takes effect;
//   1. input events queued since the previous frame, in arrival order;
//   2. timers (Scheduler);
//   3. actions (ActionManager);
//   4. the running scene's system: step of 1/60 s, then its delivery (physics and contacts);
//   5. the release pool is drained;
//   6. drawing, when drawing every frame is on (the app shell draws once per shown frame itself;
//      headless runs draw on demand).
// Game time advances by exactly 1/60 s per frame whatever the clock says.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/InputEvent.h"
#include "engine/time/GameTime.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

class Director {
public:
    static Director& instance();

    GLView* view() const { return view_.get(); }
    void setView(GLView* view);
    // Pacing of the window loop; game time per frame is always 1/60 s.
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    Size designResolution() const;
    // View coordinates (screen pixels, origin top left) to scene coordinates.
    Vec2 convertToScene(Vec2 viewPoint) const;

    // --- scene stack. The first scene runs at once; later changes take effect at the start of the
    // next frame. A transition scene (TransitionFade) is replaced by its incoming scene when done.
    //
    // One change a frame: between two frames the stack takes only the first change asked for
    // (replace, push, pop or replaceStack; runScene on a running director is a replace). Every later
    // request before the next frame applies the first one is refused, changes nothing and writes one
    // log line "scene change refused: <kind>, one is already waiting for the next frame". So two
    // buttons pressed in one frame, or a button and the back key, act as the first alone: no scene
    // is stacked on, or replaced under, a scene that has not run yet. end() always goes through and
    // refuses the changes after it; a transition finishing is not a request. Callers that build a
    // stack in one go use replaceStack.
    void runScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Replace through a fade over the given seconds.
    void replaceScene(Scene* scene, double fadeSeconds);
    void pushScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    // One change: every scene on the stack goes and these form the new stack, bottom first; the
    // last runs. Null entries are skipped; an empty list changes nothing.
    void replaceStack(const std::vector<Scene*>& scenes);
    // Ends every scene and the frame loop.
    void end();
    // A change has been asked for and waits for the next frame.
    bool isSceneChangePending() const { return changePending_; }
    // For callers about to build a scene for a change of this kind ("push", "replace with a fade"):
    // true when the change would be taken; otherwise the refusal line is written, as for a refused
    // request, and nothing need be built.
    [[nodiscard]] bool takesSceneChange(const char* kind);
    bool hasEnded() const { return ended_; }
    Scene* runningScene() const;
    size_t sceneCount() const { return stack_.size(); }
    bool isInTransition() const;

    // --- frame
    void queueInput(const InputEvent& event);
    // One frame of game time (see the order above). Does nothing while the loop is stopped.
    void tick();
    // Draws the running scene into the view's back buffer (tick shows it when drawing every frame).
    void drawFrame();
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // Going to the background stops the loop; coming back starts it again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    uint64_t frameCount() const { return frames_; }

    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actions_; }
    EventDispatcher& eventDispatcher() { return *dispatcher_; }

    // Called by a transition when it has run its course.
    void finishTransition(Scene* transition, Scene* incoming);

    // Called at the start of the first frame after the view's size changed (a rotation, a resize,
    // the real size taken), before that frame's scene change: what is laid out from the visible
    // size reads it anew. Dropped by reset().
    void addViewSizeListener(std::function<void(Size visible)> listener);

    // Caches built on textures register here; reset() calls them before the view goes.
    void addPurgeListener(std::function<void()> listener);
    // Back to the state of a fresh process: no scenes, timers, actions, listeners, textures or view.
    void reset();

private:
    Director();
    ~Director();
    void applyNextScene();
    // Takes the frame's one change; false (and the log line) when one is already waiting.
    bool takeChangeRequest(const char* kind);
    void endNow();
    void stepSystems();
    void noticeViewSize();

    RefPtr<GLView> view_;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool cleanupRunning_ = false;
    bool endRequested_ = false;
    bool changePending_ = false;
    std::deque<InputEvent> input_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::vector<std::function<void()>> purgeListeners_;
    std::vector<std::function<void(Size)>> sizeListeners_;
    // The view's size the listeners last heard of.
    Size knownFrameSize_;
    double frameInterval_ = 1.0 / 60;
    bool drawEveryFrame_ = false;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t frames_ = 0;
};

}  // namespace eng
