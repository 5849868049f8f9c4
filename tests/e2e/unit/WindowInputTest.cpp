// The window's events become what a phone would give the game: finger 0 and the back key.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/app/WindowInput.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Initialised.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchAllAtOnceListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "game/app/PlaySticks.h"
#include "runner/RunnerOptions.h"
#include "support/Harness.h"

namespace {

// Records what reaches a layer of the running scene.
class Recorder : public eng::Layer {
public:
    // Both kinds of input are switched on here, so a test has only to add the layer to the running
    // scene.
    static Recorder* create() {
        Recorder* layer = eng::initialised(new Recorder());
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return layer;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>& t) override { note('d', t); }
    void onTouchesMoved(const std::vector<eng::Touch*>& t) override { note('m', t); }
    void onTouchesEnded(const std::vector<eng::Touch*>& t) override { note('u', t); }
    void onKeyReleased(eng::KeyCode key) override {
        // The back key belongs to no finger and no place, hence the id of -1 and the default
        // position.
        if (key == eng::KeyCode::Back) events.push_back({'b', -1, {}});
    }
    // The kind is 'd' for a finger down, 'm' for a move, 'u' for up and 'b' for the back key.
    struct Event {
        char kind;
        int id;
        // A copy taken during the callback, so a later move of the same finger cannot change what
        // was noted.
        eng::Vec2 at;
    };
    std::vector<Event> events;

private:
    // One entry per touch, so two fingers in one callback would give two events.
    void note(char kind, const std::vector<eng::Touch*>& touches) {
        for (eng::Touch* t : touches) events.push_back({kind, t->id(), t->location()});
    }
};

// One frame of the runner's input: what the window gives is queued for the next frame.
void poll(eng::WindowInput& input, uint64_t frame, eng::Director& director) {
    std::vector<eng::InputEvent> events;
    // A resize or a minimised window takes effect inside this call. Touches and the back key come
    // out in the list and reach the scene with the next step.
    input.pollFrame(frame, director, events);
    for (const eng::InputEvent& e : events) director.queueInput(e);
}

// SDL_PushEvent copies the event and returns 1 when it was queued; 0 means an event filter dropped
// it. ASSERT_EQ leaves only this helper when it fails, and needs a function that returns void.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// The position is in window pixels with the origin at the top left. A 'which' of 0 is an ordinary
// mouse; SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID instead.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The state is a mask of the buttons held during the motion: 0 is hovering, SDL_BUTTON_LMASK is a
// drag with the left button.
SDL_Event mouseMotion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event keyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// Seven window events go in and four come out at the layer, in the order they were pushed. The
// hovering, the right button and the letter key leave no trace.
TEST(WindowInput, TheLeftMouseButtonIsFingerZeroAndEscapeIsTheBackKey) {
    sktest::Harness h(800, 480);
    eng::Scene* scene = eng::Scene::create();
    Recorder* recorder = Recorder::create();
    scene->addChild(recorder);
    h.runScene(scene);
    eng::WindowInput input(true, &PlaySticks::locate);

    push(mouseMotion(5, 5, 0));  // hovering is no touch
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 400));
    push(mouseMotion(120, 380, SDL_BUTTON_LMASK));
    push(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 370));
    push(keyUp(SDLK_a));
    push(keyUp(SDLK_ESCAPE));
    // All seven are taken in one poll and delivered by one step, so a press, drag and release
    // within a single frame stay three separate events.
    poll(input, 1, h.director());
    h.step();

    ASSERT_EQ(recorder->events.size(), 4u);
    EXPECT_EQ(recorder->events[0].kind, 'd');
    EXPECT_EQ(recorder->events[0].id, 0);
    // Screen pixels, origin top left, become scene units, origin bottom left.
    EXPECT_EQ(recorder->events[0].at, eng::Vec2(100, 80));
    EXPECT_EQ(recorder->events[1].kind, 'm');
    // At 800x480 a pixel is one scene unit and only y turns over: 480 - 380 = 100 here, and 480 -
    // 370 = 110 for the release.
    EXPECT_EQ(recorder->events[1].at, eng::Vec2(120, 100));
    EXPECT_EQ(recorder->events[2].kind, 'u');
    EXPECT_EQ(recorder->events[2].at, eng::Vec2(130, 110));
    EXPECT_EQ(recorder->events[3].kind, 'b');
}

TEST(WindowInput, ClosingTheWindowEndsTheGameAndAResizeMovesTheVisibleWidth) {
    sktest::Harness h(800, 480);
    eng::Scene* scene = eng::Scene::create();
    h.runScene(scene);
    eng::WindowInput input(true, &PlaySticks::locate);

    // The window really resized: SDL says so with the window's size, and the view takes the size
    // the renderer draws at.
    SDL_SetWindowSize(h.director().view()->window(), 1920, 1080);
    // No event is pushed by hand: SDL queues its own when the window's size changes, and the poll
    // alone, without a step, updates the view.
    poll(input, 1, h.director());
    EXPECT_EQ(h.director().view()->frameSize(), eng::Size(1920, 1080));
    // The visible height stays at 480. The scale is 1080 / 480 = 2.25, and 1920 / 2.25 = 853.33,
    // which comes out as 854.
    EXPECT_EQ(h.director().visibleSize(), eng::Size(854, 480));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    poll(input, 2, h.director());
    h.step();
    EXPECT_TRUE(h.director().hasEnded());
}

// An application whose background stops the frame loop, as the game's does.
class StillApp : public eng::Application {
public:
    // An empty scene will do, since the test watches the frame loop and the music and not what is
    // drawn.
    bool onLaunchFinished() override {
        eng::Director::instance().runScene(eng::Scene::create());
        return true;
    }
    // This call is what keeps the frame count still in the test below.
    void onEnterBackground() override { eng::Director::instance().stopAnimation(); }
    void onEnterForeground() override { eng::Director::instance().startAnimation(); }
};

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Takes the application to the background and back by two window events, and then by the
// platform's own event. Each time it checks the application's state, and for the window events the
// frame loop and the music too.
TEST(WindowInput, MinimisingTheWindowIsGoingToTheBackgroundAndRestoringItComingBack) {
    sktest::Harness h(800, 480);
    StillApp app;
    ASSERT_TRUE(h.launch(app));
    eng::WindowInput input(true, &PlaySticks::locate);
    eng::AudioPlayer& audio = eng::AudioPlayer::instance();
    audio.playBackgroundMusic("resources/sound/bg.mp3", true);
    // Checked first, because the silence expected after minimising proves something only if the
    // music was playing before.
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());

    // Restoring from the task bar, or maximising from it: both bring the game back.
    for (Uint8 restore : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED}) {
        SCOPED_TRACE(static_cast<int>(restore));
        push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        poll(input, 1, h.director());
        EXPECT_TRUE(app.isInBackground());
        EXPECT_FALSE(h.director().isAnimating());
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        const uint64_t frame = h.frame();
        h.step(30);
        // Thirty steps go by with the animation stopped and not one of them counts as a frame.
        EXPECT_EQ(h.frame(), frame);

        push(windowEvent(restore));
        poll(input, 2, h.director());
        EXPECT_FALSE(app.isInBackground());
        EXPECT_TRUE(h.director().isAnimating());
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        h.step();
        // Just one frame is added: the thirty steps spent in the background are not made up for.
        EXPECT_EQ(h.frame(), frame + 1);
    }

    // The platform's own events reach the engine through the window as well.
    SDL_Event willGo{};
    // Sent by the platform and not the window, yet it leads to the same background state as
    // minimising.
    willGo.type = SDL_APP_WILLENTERBACKGROUND;
    push(willGo);
    SDL_Event reset{};
    // The event says that textures lost their content. The log line is expected even with none to
    // make again, so its zeros show that the event was handled.
    reset.type = SDL_RENDER_DEVICE_RESET;
    push(reset);
    poll(input, 3, h.director());
    EXPECT_TRUE(app.isInBackground());
    EXPECT_TRUE(h.logContains("textures made again after a lost GL context: 0, 0 of them could not be"));
    // The window's event undoes what the platform's event did, so both routes work on one shared
    // state.
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    poll(input, 4, h.director());
    EXPECT_FALSE(app.isInBackground());
    // The audio player is one shared instance, so it is shut down here and not left playing for
    // the tests that follow.
    audio.end();
}

// Gives each option a value that differs from the others, so that one stored in the wrong place
// would show. A second parse into the same object checks that nothing carries over.
TEST(RunnerOptions, EveryOptionIsReadAndScreenshotsComeInFrameOrder) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(RunnerOptions::parse(
        {"--headless", "--frames", "300", "--screen", "1024x768", "--content", "c", "--profile", "p.db", "--log",
         "l.txt", "--seed", "42", "--level", "26", "--screenshot", "200:b.png", "--screenshot", "0:a.png"},
        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    // The frame count, seed and level may be absent, so they are read through a dereference.
    EXPECT_EQ(*o.frames, 300u);
    EXPECT_EQ(o.screenWidth, 1024);
    EXPECT_EQ(o.screenHeight, 768);
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.profileFile, "p.db");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(*o.level, 26);
    ASSERT_EQ(o.screenshots.size(), 2u);
    // The pictures were given as 200 and then 0 and come back sorted by frame. Frame 0 is a valid
    // frame to ask for.
    EXPECT_EQ(o.screenshots[0].frame, 0u);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    EXPECT_EQ(o.screenshots[1].file, "b.png");

    // A later parse starts from nothing.
    ASSERT_TRUE(RunnerOptions::parse({}, o, error));
    EXPECT_FALSE(o.headless);
    // Not given means no value at all, whereas the screen width falls back to 800.
    EXPECT_FALSE(o.frames);
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_TRUE(o.screenshots.empty());
}

}  // namespace
