#pragma once
// The window with its GL context and renderer. The GL context attributes are requested before any
// window exists. Views draw with the platform's GL renderer (OpenGL ES 2 on Android and in a
// browser, OpenGL elsewhere) unless another SDL render driver is chosen; when that cannot be made the view falls
// back to SDL's software renderer. Headless runs use SDL's offscreen video driver
// (SDL_VIDEODRIVER=offscreen), which gives the same GL renderers as a window.
//
// Design resolution with the fixed-height policy: scale = screen height / design height; the
// visible width is the screen width / scale rounded up, the visible height the design height, and
// the visible origin (0, 0).
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class Renderer;

struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

enum class ResolutionPolicy { FixedHeight };

class GLView : public Ref {
public:
    // Used for every view made afterwards.
    static void setContextAttributes(const GLContextAttributes& attributes);
    static const GLContextAttributes& contextAttributes();
    // Screen size of views made without one (the runner's --screen, a test's screen).
    static void setDefaultFrameSize(int width, int height);
    // Shown windows are resizable; hidden ones are for headless runs.
    static void setDefaultWindowShown(bool shown);
    // Shown views made afterwards fill the screen (a phone's immersive full screen).
    static void setDefaultFullscreen(bool on);
    // Views made afterwards draw with SDL's software renderer (to measure or check that path).
    static void setSoftwareRenderer(bool on);
    // The SDL render driver views made afterwards ask for: "opengl", "opengles2" or "software";
    // empty for the platform's own.
    static void setRendererDriver(const std::string& driver);
    static const char* platformRendererDriver();

    // A view of the default frame size; null (logged) when SDL cannot make one.
    [[nodiscard]] static GLView* create(const std::string& title);
    [[nodiscard]] static GLView* create(const std::string& title, int width, int height, bool shown);

    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size designResolution() const { return design_; }
    Size frameSize() const { return {static_cast<float>(frameW_), static_cast<float>(frameH_)}; }
    // The window was resized: the scale and visible size follow.
    void setFrameSize(int width, int height);
    // Takes the size SDL really draws at, in pixels (SDL_GetRendererOutputSize), which is not the
    // size asked for on a phone (the whole screen), a high-density desktop or a window the system
    // resized; done when the view is made and on every size change. True when the size changed.
    bool takeRealSize();
    // Pixels per point of the window's own coordinates (the mouse's), across and up; 1 where SDL
    // reports the mouse in pixels already.
    Vec2 pixelsPerPoint() const;
    // What a screen laid out now gets: the visible size for the window as it is.
    Size visibleSize() const { return visible_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    float scale() const { return scale_; }
    // The width the screen on show was laid out for. While it is the visible width the screen
    // fills the window; after a resize the screen keeps its layout, drawn whole and centred in the
    // window with black bars (letterboxed), and touches map to it, until a screen laid out for
    // the new width is shown.
    void showLayout(float width);
    // The screen on show: the width it was laid out for, its pixels per unit, and the bars left
    // of it and below it in pixels (all as visibleSize(), scale() and none while it fills the window).
    float shownWidth() const { return layoutWidth_ > 0 ? layoutWidth_ : visible_.width; }
    float shownScale() const { return drawScale_; }
    Vec2 shownMargin() const { return margin_; }

    // Screen pixels (origin top left) to scene units (origin bottom left), and back.
    Vec2 viewToScene(Vec2 viewPoint) const;
    Vec2 sceneToView(Vec2 scenePoint) const;

    Renderer& renderer() const { return *renderer_; }
    SDL_Window* window() const { return window_; }
    const std::string& title() const { return title_; }
    void present();
    void setFullscreen(bool on);
    // After the device was lost (SDL_RENDER_DEVICE_RESET): every holder of device objects lets go
    // of them (DeviceReset), the SDL renderer is destroyed and made again on the same window with
    // the same driver, and every cached texture is made again from the content, so the next frame
    // draws the same picture. False (logged) when no renderer could be made again.
    bool remakeRenderer();

private:
    GLView(std::string title, SDL_Window* window, SDL_Renderer* renderer, int w, int h);
    ~GLView() override;
    void updateScale();
    void applyLayout();

    std::string title_;
    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
    int frameW_, frameH_;
    Size design_{800, 480};
    Size visible_{800, 480};
    float scale_ = 1;
    float layoutWidth_ = 0;  // 0: the visible width
    // The screen on show: pixels per unit and the bars left and below, in pixels.
    float drawScale_ = 1;
    Vec2 margin_;
};

}  // namespace eng
