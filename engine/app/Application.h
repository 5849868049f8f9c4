#pragma once
// The application object: the platform (or the desktop runner, or a test harness) tells it about
// launch and about going to the background and back; the app shell (AppShell) owns the frame
// loop. There is one; it registers itself when made.
namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    static Application* instance();

    // The game's hooks, in this order of slots.
    virtual bool onLaunchFinished() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    // Called before any view exists; the place to set GLView::setContextAttributes.
    virtual void onGLContextAttributes() {}

    // Asks for the GL attributes, then for launch; returns what the launch returned.
    bool launch();
    // A phone says both "will" and "did" for each move (and a window's minimise may come with
    // them), so each takes effect once: the first call moves, a repeat does nothing. An app in the
    // background is silent: the audio player is paused before the game's hook and resumed after
    // the game's hook on the way back.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }

private:
    bool inBackground_ = false;
};

}  // namespace eng
