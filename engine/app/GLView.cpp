#include "engine/app/GLView.h"

#include <SDL2/SDL.h>
#include <algorithm>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/LibraryPin.h"
#include "engine/render/DeviceReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

struct ViewDefaults {
    GLContextAttributes attributes;
    int width = 800, height = 480;
    bool shown = false;
    bool fullscreen = false;
    std::string driver;  // empty: the platform's own
};

// Made on first use, so the setters work before there is a view, even from another file's static
// initialiser.
ViewDefaults& defaults() {
    static ViewDefaults d;
    return d;
}

void requestAttributes(const GLContextAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

void GLView::setContextAttributes(const GLContextAttributes& attributes) { defaults().attributes = attributes; }
const GLContextAttributes& GLView::contextAttributes() { return defaults().attributes; }

void GLView::setDefaultFrameSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    defaults().width = width;
    defaults().height = height;
}

void GLView::setDefaultWindowShown(bool shown) { defaults().shown = shown; }
void GLView::setDefaultFullscreen(bool on) { defaults().fullscreen = on; }
void GLView::setSoftwareRenderer(bool on) { defaults().driver = on ? "software" : ""; }
void GLView::setRendererDriver(const std::string& driver) { defaults().driver = driver; }

const char* GLView::platformRendererDriver() {
    // A browser's WebGL 1 is OpenGL ES 2, as a phone's GL is.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    return "opengles2";
#else
    return "opengl";
#endif
}

GLView* GLView::create(const std::string& title) {
    return create(title, defaults().width, defaults().height, defaults().shown);
}

GLView* GLView::create(const std::string& title, int width, int height, bool shown) {
    if (width <= 0 || height <= 0) {
        ENG_LOG("cannot make a view of %d x %d", width, height);
        return nullptr;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENG_LOG("cannot start video: %s", SDL_GetError());
        return nullptr;
    }
    // The attributes must be in place before the window and its context exist.
    requestAttributes(defaults().attributes);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = shown ? (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE) : SDL_WINDOW_HIDDEN;
    if (shown && defaults().fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
#ifdef __EMSCRIPTEN__
    // A browser's canvas is drawn at the device's pixel ratio (sharp on a 3x phone, the fine pack
    // chosen by its real height): the view takes the size SDL really draws at, as everywhere.
    if (shown) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    const std::string driver = defaults().driver.empty() ? platformRendererDriver() : defaults().driver;
    if (driver != "software") {
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags | SDL_WINDOW_OPENGL);
    }
    if (window) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        // SDL takes the hint as a preference only: any other GL driver is not the one asked for.
        SDL_RendererInfo info{};
        if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || driver != info.name)) {
            SDL_SetError("SDL gave %s", info.name ? info.name : "another driver");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // SDL's software renderer draws the same scene everywhere, only slower.
        if (driver != "software")
            ENG_LOG("no %s renderer (%s); drawing with the software renderer", driver.c_str(), SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Its frames are shown through the window's own pixels, not uploaded to a GL texture each
        // frame (SDL's default): drawing in software must not need, or wait for, a GL driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        ENG_LOG("cannot make a view: %s", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return nullptr;
    }
    LibraryPin::keepLoaded();
    auto* view = new GLView(title, window, renderer, width, height);
    view->autorelease();
    return view;
}

GLView::GLView(std::string title, SDL_Window* window, SDL_Renderer* renderer, int w, int h)
    : title_(std::move(title)),
      window_(window),
      sdlRenderer_(renderer),
      renderer_(std::make_unique<Renderer>(renderer)),
      frameW_(w),
      frameH_(h) {
    updateScale();
    takeRealSize();
}

GLView::~GLView() {
    // Goes first because it was built on the SDL renderer, which in turn goes before its window.
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
}

void GLView::setDesignResolution(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0) return;
    design_ = {width, height};
    updateScale();
}

void GLView::setFrameSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    frameW_ = width;
    frameH_ = height;
    updateScale();
}

bool GLView::takeRealSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    if (width == frameW_ && height == frameH_) return false;
    setFrameSize(width, height);
    return true;
}

Vec2 GLView::pixelsPerPoint() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return {1, 1};
    return {static_cast<float>(frameW_) / static_cast<float>(width),
            static_cast<float>(frameH_) / static_cast<float>(height)};
}

void GLView::updateScale() {
    // Fixed height: the design height fills the screen height; the width follows the screen's
    // shape, rounded up so the visible area always covers the whole screen.
    double scale = static_cast<double>(frameH_) / design_.height;
    // A 1280 x 720 frame with a design height of 480 gives 853.33, rounded up to 854. The small
    // subtraction keeps a whole result with a trace of rounding error from being raised by one.
    double width = std::ceil(static_cast<double>(frameW_) * design_.height / frameH_ - 1e-9);
    scale_ = static_cast<float>(scale);
    visible_ = {static_cast<float>(width), design_.height};
    applyLayout();
}

void GLView::showLayout(float width) {
    if (width == layoutWidth_) return;
    layoutWidth_ = width;
    applyLayout();
}

void GLView::applyLayout() {
    const float width = layoutWidth_ > 0 ? layoutWidth_ : visible_.width;
    if (width == visible_.width) {
        drawScale_ = scale_;
        margin_ = {0, 0};
    } else {
        drawScale_ = std::min(static_cast<float>(frameW_) / width, static_cast<float>(frameH_) / design_.height);
        margin_ = {(static_cast<float>(frameW_) - width * drawScale_) / 2,
                   (static_cast<float>(frameH_) - design_.height * drawScale_) / 2};
    }
    renderer_->setViewport(drawScale_, frameH_, {0, 0, width, design_.height}, margin_);
    // A screen drawn between bars stays inside its area: what reaches past its edges (a map's
    // tiles, a label half off screen) must not show in the bars. SDL keeps the screen's clip
    // aside while drawing into a target and clears the whole screen whatever the clip.
    if (margin_.x > 0 || margin_.y > 0) {
        const SDL_Rect area{static_cast<int>(std::lround(margin_.x)), static_cast<int>(std::lround(margin_.y)),
                            static_cast<int>(std::lround(static_cast<float>(frameW_) - 2 * margin_.x)),
                            static_cast<int>(std::lround(static_cast<float>(frameH_) - 2 * margin_.y))};
        SDL_RenderSetClipRect(sdlRenderer_, &area);
    } else {
        SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    }
}

// View points count down from the top and scene points up from the bottom, so y is flipped. With a
// scale of 1.5 and side margins of 40 in a 1280 x 720 frame, view point (40, 720) becomes scene
// point (0, 0).
Vec2 GLView::viewToScene(Vec2 p) const {
    return {(p.x - margin_.x) / drawScale_, (static_cast<float>(frameH_) - margin_.y - p.y) / drawScale_};
}

// The exact reverse of viewToScene; the two must change together.
Vec2 GLView::sceneToView(Vec2 p) const {
    return {margin_.x + p.x * drawScale_, static_cast<float>(frameH_) - margin_.y - p.y * drawScale_};
}

void GLView::present() {
    // Flushed first, so that drawing still held by renderer_ reaches SDL before the frame is
    // shown.
    renderer_->flush();
    SDL_RenderPresent(sdlRenderer_);
}

bool GLView::remakeRenderer() {
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && info.name;
    const std::string driver = known ? info.name : platformRendererDriver();
    DeviceReset::dropAll();
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    sdlRenderer_ =
        SDL_CreateRenderer(window_, -1, driver == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    std::string made = driver;
    if (!sdlRenderer_ && driver != "software") {
        // As at the view's making: the software renderer draws the same scene, only slower.
        ENG_LOG("no %s renderer after the device was lost (%s); drawing with the software renderer", driver.c_str(),
                SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        made = "software";
    }
    if (!sdlRenderer_) {
        ENG_LOG("cannot make a renderer again after the device was lost: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    ENG_LOG("renderer made again after the device was lost (%s)", made.c_str());
    if (!takeRealSize()) applyLayout();
    TextureCache::instance().remakeAll();
    return true;
}

// Takes the desktop's size without changing the display mode. The layout follows only once
// setFrameSize is called.
void GLView::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

}  // namespace eng
