/*
 * Keeps the scene stack and runs the game frame by frame. A scene change edits stack_ at once but
 * leaves running_ alone: it sets next_ and cleanupRunning_, and the next tick's applyNextScene
 * makes the switch and calls the enter and exit hooks. changePending_ guards the gap between the
 * two, so stack_.back() and running_ may differ until that tick. Ending works the same way through
 * endRequested_, while reset tears everything down immediately.
 */
#include "engine/app/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/app/GLView.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/base/ReleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SceneServices.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/time/Scheduler.h"

namespace eng {
namespace {

// What shows where the scene draws nothing.
constexpr Color4 kClearColor{0, 0, 0, 255};

// The scene graph's view of the director.
class DirectorServices final : public SceneServices {
public:
    explicit DirectorServices(Director& director) : director_(director) {}
    Scheduler& scheduler() override { return director_.scheduler(); }
    EventDispatcher& eventDispatcher() override { return director_.eventDispatcher(); }
    void addAction(Action* action, Node* target) override { director_.actionManager().add(action, target); }
    void removeActions(Node* target) override { director_.actionManager().removeAll(target); }
    void removeActionByTag(Node* target, int tag) override { director_.actionManager().removeByTag(target, tag); }
    Action* actionByTag(const Node* target, int tag) const override {
        return director_.actionManager().getByTag(target, tag);
    }
    size_t actionCount(const Node* target) const override { return director_.actionManager().countFor(target); }
    Size visibleSize() const override { return director_.visibleSize(); }
    Vec2 convertToScene(Vec2 viewPoint) const override { return director_.convertToScene(viewPoint); }
    void finishTransition(Scene* transition, Scene* incoming) override {
        director_.finishTransition(transition, incoming);
    }
    void addPurgeListener(std::function<void()> listener) override { director_.addPurgeListener(std::move(listener)); }

private:
    Director& director_;
};

}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes freed late in the process still call back into it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {
    // The scene graph reaches the engine through these from now on; like the director, they are
    // never destroyed.
    SceneServices::install(*new DirectorServices(*this));
}

Director::~Director() = default;

// The size is recorded here so that attaching a view does not itself count as a size change;
// listeners hear only of later differences. A null view also switches the fine pack off.
void Director::setView(GLView* view) {
    view_ = view;
    knownFrameSize_ = view ? view->frameSize() : Size();
    // Pictures as fine as the screen: the fine pack on tall screens.
    Files::useFinePack(view && view->frameSize().height >= Files::kFineScreenHeight);
}

Size Director::visibleSize() const { return view_ ? view_->visibleSize() : Size(); }
Vec2 Director::visibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2(); }
Size Director::designResolution() const { return view_ ? view_->designResolution() : Size(); }
Vec2 Director::convertToScene(Vec2 viewPoint) const { return view_ ? view_->viewToScene(viewPoint) : viewPoint; }

Scene* Director::runningScene() const { return running_.get(); }

// Also true while a fade is still waiting in next_ and has not begun.
bool Director::isInTransition() const {
    return (running_ && running_->isTransition()) || (next_ && next_->isTransition());
}

void Director::runScene(Scene* scene) {
    ENG_REQUIRE(scene, "running a null scene");
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    // The first scene runs at once, so set-up code and tests see it running.
    ended_ = false;
    // An end request left from before would otherwise end this scene on the next tick.
    endRequested_ = false;
    // The stack and running_ are set before the hooks, so a scene change asked for inside onEnter
    // finds a running scene and waits for the next tick.
    stack_.push_back(scene);
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionFinished();
}

bool Director::takesSceneChange(const char* kind) {
    if (!changePending_) return true;
    ENG_LOG("scene change refused: %s, one is already waiting for the next frame", kind);
    return false;
}

bool Director::takeChangeRequest(const char* kind) {
    if (!takesSceneChange(kind)) return false;
    changePending_ = true;
    return true;
}

void Director::replaceScene(Scene* scene) {
    ENG_REQUIRE(scene, "replacing the scene with a null one");
    if (stack_.empty()) {
        runScene(scene);
        return;
    }
    if (!takeChangeRequest(scene->isTransition() ? "replace with a fade" : "replace")) return;
    // The outgoing scene has to be read before the next line overwrites its slot on the stack.
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) fade->setOutgoing(stack_.back());
    stack_.back() = scene;
    next_ = scene;
    cleanupRunning_ = true;
}

void Director::replaceScene(Scene* scene, double fadeSeconds) {
    ENG_REQUIRE(scene, "fading to a null scene");
    // Refused before the fade is built.
    if (!takesSceneChange("replace with a fade")) return;
    // The check above only asks; the overload called here takes the change. Taking it earlier
    // would make this call refuse its own fade.
    replaceScene(TransitionFade::create(fadeSeconds, scene));
}

void Director::pushScene(Scene* scene) {
    ENG_REQUIRE(scene, "pushing a null scene");
    if (stack_.empty()) {
        runScene(scene);
        return;
    }
    if (!takeChangeRequest("push")) return;
    stack_.push_back(scene);
    next_ = scene;
    // The covered scene exits but is not cleaned up, because it stays on the stack and enters
    // again when the scene above it is popped.
    cleanupRunning_ = false;
}

void Director::popScene() {
    ENG_REQUIRE(!stack_.empty(), "popping an empty scene stack");
    if (!takeChangeRequest("pop")) return;
    // running_ still holds the popped scene, so it lives until the next tick has run its exit
    // hooks. With A below B, the stack is now just A, and that tick exits and cleans up B, then
    // enters A again.
    stack_.pop_back();
    if (stack_.empty()) {
        endRequested_ = true;
        return;
    }
    next_ = stack_.back();
    cleanupRunning_ = true;
}

void Director::replaceStack(const std::vector<Scene*>& scenes) {
    std::vector<RefPtr<Scene>> stack;
    for (Scene* scene : scenes)
        if (scene) stack.emplace_back(scene);
    if (stack.empty()) return;
    if (stack_.empty()) {
        // runScene adds the last scene itself: for A, B, C this loop stacks A and B, then C is
        // stacked and entered.
        for (size_t i = 0; i + 1 < stack.size(); ++i) stack_.push_back(stack[i]);
        runScene(stack.back().get());
        return;
    }
    if (!takeChangeRequest("replace the stack")) return;
    // The scenes below the top have not run yet: each enters when the scene above it is popped.
    stack_ = std::move(stack);
    next_ = stack_.back();
    cleanupRunning_ = true;
}

void Director::end() {
    // Quitting wins over any change still waiting: every scene goes anyway.
    changePending_ = true;
    endRequested_ = true;
}

void Director::finishTransition(Scene* transition, Scene* incoming) {
    // The incoming scene takes over the transition's slot: A, fade becomes A, incoming. The depth
    // of the stack does not change, and the next tick exits and cleans up the transition itself.
    for (auto& s : stack_)
        if (s.get() == transition) s = incoming;
    next_ = incoming;
    cleanupRunning_ = true;
}

void Director::applyNextScene() {
    // Cleared before any hook runs, so a scene may ask for the following frame's change from its
    // own onEnter.
    changePending_ = false;
    if (endRequested_) {
        endNow();
        return;
    }
    if (!next_) return;
    RefPtr<Scene> old = running_;
    RefPtr<Scene> next = next_;
    // Emptied before the hooks: clearing it after them would lose a change they ask for. The local
    // references keep both scenes alive meanwhile.
    next_ = nullptr;
    bool oldIsTransition = old && old->isTransition();
    bool nextIsTransition = next->isTransition();
    // A transition takes the outgoing scene over and lets it exit itself when done.
    if (old && !nextIsTransition) {
        old->onExitTransitionStarted();
        old->onExit();
        if (cleanupRunning_) old->cleanup();
    }
    running_ = next;
    // The scene a transition brought in has entered already.
    if (!oldIsTransition) {
        next->onEnter();
        next->onEnterTransitionFinished();
    }
}

// Only the running scene gets exit hooks and cleanup; the others on the stack are just released.
void Director::endNow() {
    endRequested_ = false;
    next_ = nullptr;
    if (running_) {
        RefPtr<Scene> old = running_;
        running_ = nullptr;
        old->onExitTransitionStarted();
        old->onExit();
        old->cleanup();
    }
    stack_.clear();
    ended_ = true;
}

void Director::queueInput(const InputEvent& event) { input_.push_back(event); }

void Director::tick() {
    // A stopped or ended director counts no frame and leaves queued input where it is.
    if (!animating_ || ended_) return;
    noticeViewSize();
    applyNextScene();
    if (ended_) return;
    // The screen on show keeps the width it was laid out for, whatever the window did since.
    if (view_ && running_) view_->showLayout(running_->contentSize().width);
    ++frames_;
    scheduler_->beginFrame();
    actions_->beginFrame();

    std::deque<InputEvent> events;
    // Taking the whole batch first means that input queued during delivery waits for the next
    // frame and cannot prolong this loop.
    events.swap(input_);
    for (const InputEvent& event : events) {
        // Each event goes to the scene running when it is delivered.
        RefPtr<Scene> scene = running_;
        dispatcher_->dispatch(event, scene.get());
    }
    scheduler_->update(GameTime::kFrameTicks);
    actions_->update(GameTime::kFrameTicks);
    stepSystems();
    ReleasePool::drain();
    if (drawEveryFrame_ && view_) {
        drawFrame();
        view_->present();
    }
}

// During a fade the running scene is the transition, so the systems of the two scenes it holds are
// stepped instead. Every system steps before any delivers, so a delivery never sees one scene a
// frame ahead of the other. The list holds references because a delivery may change scenes.
void Director::stepSystems() {
    std::vector<RefPtr<Scene>> scenes;
    if (auto* fade = dynamic_cast<TransitionFade*>(running_.get())) {
        if (fade->outgoing()) scenes.push_back(fade->outgoing());
        if (fade->incoming()) scenes.push_back(fade->incoming());
    } else if (running_) {
        scenes.push_back(running_);
    }
    double seconds = GameTime::frameSeconds();
    for (auto& scene : scenes)
        if (scene->system()) scene->system()->step(seconds);
    for (auto& scene : scenes)
        if (scene->system()) scene->system()->deliver();
}

void Director::drawFrame() {
    if (!view_) return;
    Renderer& renderer = view_->renderer();
    renderer.beginFrame(kClearColor);
    // With no running scene the frame is still begun and flushed, leaving the plain clear colour.
    if (running_) {
        RefPtr<Scene> scene = running_;
        scene->visit(renderer, Transform::identity());
    }
    renderer.flush();
}

void Director::addViewSizeListener(std::function<void(Size)> listener) {
    sizeListeners_.push_back(std::move(listener));
}

void Director::noticeViewSize() {
    if (!view_ || view_->frameSize() == knownFrameSize_) return;
    // Recorded before the listeners run, so each change is announced once. They are called from a
    // copy, since one that registers another would otherwise upset the loop; the newcomer hears of
    // the next change.
    knownFrameSize_ = view_->frameSize();
    const Size visible = view_->visibleSize();
    auto listeners = sizeListeners_;
    for (auto& listener : listeners) listener(visible);
}

void Director::addPurgeListener(std::function<void()> listener) { purgeListeners_.push_back(std::move(listener)); }

// The order matters: scenes go first, then the managers they use, then the texture caches, and the
// view last, so that textures are let go while it is still attached.
void Director::reset() {
    next_ = nullptr;
    if (running_) {
        RefPtr<Scene> old = running_;
        running_ = nullptr;
        // A scene that is not running skips the exit hooks but is still cleaned up.
        if (old->isRunning()) {
            old->onExitTransitionStarted();
            old->onExit();
        }
        old->cleanup();
    }
    stack_.clear();
    changePending_ = false;
    input_.clear();
    ReleasePool::drain();
    actions_->clear();
    scheduler_->clear();
    dispatcher_->clear();
    // Unlike the size listeners, purge listeners stay registered after a reset, so a cache that
    // registered once is purged by later resets too.
    auto listeners = purgeListeners_;
    for (auto& listener : listeners) listener();
    TextureCache::instance().clear();
    ReleasePool::drain();
    view_ = nullptr;
    ReleasePool::drain();
    sizeListeners_.clear();
    knownFrameSize_ = {};
    frames_ = 0;
    ended_ = false;
    endRequested_ = false;
    animating_ = true;
    drawEveryFrame_ = false;
    frameInterval_ = 1.0 / 60;
}

}  // namespace eng
