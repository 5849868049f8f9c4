#pragma once
// The application object: the platform (or the desktop runner, or a test harness) tells it about
// launch and about going to the background and back; the runner owns the frame loop. There is one; it registers itself when made.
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
    void enterBackground();
    void enterForeground();
};

}  // namespace eng
