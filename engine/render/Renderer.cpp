#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/render/QuadCache.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

Renderer*& currentRenderer() {
    static Renderer* r = nullptr;
    return r;
}

SDL_Color vertexColor(Color3 c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// A name for a new mapping from scene to screen, never given twice in the process (so quads kept
// under one renderer are never taken for another's).
uint64_t newMapping() {
    static uint64_t last = 0;
    return ++last;
}

// An SDL stream that appends what it is given to a string, so a picture is encoded in memory and
// then written to its file with every failure of the disk seen.
size_t SDLCALL appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 SDLCALL stringSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

Sint64 SDLCALL stringEnd(SDL_RWops* stream, Sint64, int) { return stringSize(stream); }

int SDLCALL freeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

bool encodePng(SDL_Surface* surface, std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->write = appendToString;
    stream->size = stringSize;
    stream->seek = stringEnd;
    stream->read = nullptr;
    stream->close = freeStream;
    return IMG_SavePNG_RW(surface, stream, 1) == 0;
}

// The whole file or, when the disk refuses part of it, no file and the reason.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& why) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    if (!ok) why = std::strerror(errno);
    if (out && std::fclose(out) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    // A cut-short picture is worse than none; a device or pipe named as the file is left alone.
    std::error_code ec;
    if (!ok && out && std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return ok;
}

}  // namespace

// OpenGL 1.1's vertex arrays, as SDL's OpenGL renderer uses them.
struct Renderer::GlCalls {
    using Toggle = void(APIENTRY*)(GLenum);
    using IsEnabled = GLboolean(APIENTRY*)(GLenum);
    using Pointer = void(APIENTRY*)(GLint, GLenum, GLsizei, const void*);
    using DrawElements = void(APIENTRY*)(GLenum, GLsizei, GLenum, const void*);
    using GetFloats = void(APIENTRY*)(GLenum, GLfloat*);
    using Color = void(APIENTRY*)(const GLfloat*);
    Toggle enableClientState = nullptr;
    Toggle disableClientState = nullptr;
    IsEnabled isEnabled = nullptr;
    Pointer vertexPointer = nullptr;
    Pointer colorPointer = nullptr;
    Pointer texCoordPointer = nullptr;
    DrawElements drawElements = nullptr;
    GetFloats getFloatv = nullptr;
    Color color4fv = nullptr;

    // All of them from the current GL library, or none.
    static std::unique_ptr<GlCalls> load() {
        auto calls = std::make_unique<GlCalls>();
        bool all = true;
        auto get = [&all](auto& entry, const char* name) {
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(SDL_GL_GetProcAddress(name));
            all = all && entry;
        };
        get(calls->enableClientState, "glEnableClientState");
        get(calls->disableClientState, "glDisableClientState");
        get(calls->isEnabled, "glIsEnabled");
        get(calls->vertexPointer, "glVertexPointer");
        get(calls->colorPointer, "glColorPointer");
        get(calls->texCoordPointer, "glTexCoordPointer");
        get(calls->drawElements, "glDrawElements");
        get(calls->getFloatv, "glGetFloatv");
        get(calls->color4fv, "glColor4fv");
        return all ? std::move(calls) : nullptr;
    }
};

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), mapping_(newMapping()) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    const std::string backend = backendName();
    batching_ = backend != "software";
    cachesStillLayers_ = !batching_;
    if (backend == "opengl") gl_ = GlCalls::load();
    currentRenderer() = this;
}

Renderer::~Renderer() {
    if (currentRenderer() == this) currentRenderer() = nullptr;
}

Renderer* Renderer::current() { return currentRenderer(); }

void Renderer::setViewport(float scale, int screenHeight, const Rect& visibleRect, Vec2 margin) {
    // Scene units (y up, visible area from its bottom left) to screen pixels (y down).
    const Transform sceneToScreen{scale,
                                  0,
                                  0,
                                  -scale,
                                  margin.x - visibleRect.minX() * scale,
                                  static_cast<float>(screenHeight) - margin.y + visibleRect.minY() * scale};
    if (scale == scale_ && visibleRect == visible_ && sceneToScreen == sceneToScreen_) return;
    scale_ = scale;
    visible_ = visibleRect;
    sceneToScreen_ = sceneToScreen;
    remap();
}

void Renderer::remap() { mapping_ = newMapping(); }

bool Renderer::isVisible(const Rect& local, const Transform& world) const {
    return world.applyRect(local).intersects(visible_);
}

void Renderer::beginFrame(Color4 clear) {
    flush();
    drawCalls_ = 0;
    culled_ = 0;
    submissions_ = 0;
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);
}

// A texture region's top-left corner and its right (u) and down (v) edges on the screen. A rotated
// region holds the picture turned 90 degrees clockwise: its u edge runs up the picture and its v
// edge along it. Flips swap the corner and turn the matching edge round.
Renderer::ScreenQuad Renderer::screenQuadOf(bool rotated, const Rect& local, const Transform& world,
                                            const QuadStyle& style) const {
    float x0 = local.minX(), x1 = local.maxX(), y0 = local.minY(), y1 = local.maxY();
    float w = local.size.width, h = local.size.height;
    Vec2 corner, u, v;
    if (!rotated) {
        corner = {style.flipX ? x1 : x0, style.flipY ? y0 : y1};
        u = {style.flipX ? -w : w, 0};
        v = {0, style.flipY ? h : -h};
    } else {
        corner = {style.flipX ? x1 : x0, style.flipY ? y1 : y0};
        u = {0, style.flipY ? -h : h};
        v = {style.flipX ? -w : w, 0};
    }
    Transform screen = sceneToScreen_ * world;
    ScreenQuad quad{screen.apply(corner), screen.applyVector(u), screen.applyVector(v), 0, 0};
    quad.lu = quad.su.length();
    quad.lv = quad.sv.length();
    return quad;
}

void Renderer::drawTexture(Texture* texture, const Rect& region, bool rotated, const Rect& local,
                           const Transform& world, const QuadStyle& style) {
    if (!texture || style.opacity == 0 || local.size.width <= 0 || local.size.height <= 0) return;
    // A texture without its device copy (lost with the GL context and not made again yet) draws
    // nothing, and nothing is kept of it: once remade, it must be drawn.
    if (!texture->sdlTexture()) {
        spoilKeeping();
        return;
    }
    if (!isVisible(local, world)) {
        ++culled_;
        if (keeping_) ++keeping_->culled_;
        return;
    }
    const ScreenQuad quad = screenQuadOf(rotated, local, world, style);
    if (quad.lu < 1e-6f || quad.lv < 1e-6f) return;
    ++drawCalls_;
    if (capture_) captureQuad(texture, region, quad, style);
    if (!batching_ && std::fabs(quad.su.dot(quad.sv)) <= 1e-4f * quad.lu * quad.lv) {
        copyUnskewed(texture->sdlTexture(), region, quad, style);
        return;
    }
    drawAsTriangles(texture, region, quad, style);
}

void Renderer::captureQuad(const Texture* texture, const Rect& region, const ScreenQuad& quad, const QuadStyle& style) {
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float u0 = region.minX() / tw, u1 = region.maxX() / tw, v0 = region.minY() / th, v1 = region.maxY() / th;
    Vec2 q[4] = {quad.p, quad.p + quad.su, quad.p + quad.su + quad.sv, quad.p + quad.sv};
    DrawnQuad d{texture,      {},           {},           {u0, u1, u1, u0}, {v0, v0, v1, v1},
                style.tint.r, style.tint.g, style.tint.b, style.opacity};
    for (int i = 0; i < 4; ++i) {
        d.x[i] = q[i].x;
        d.y[i] = q[i].y;
    }
    capture_->push_back(d);
}

// No skew: one copy, rotated about its centre, flipped vertically when mirrored.
void Renderer::copyUnskewed(SDL_Texture* sdl, const Rect& region, const ScreenQuad& quad, const QuadStyle& style) {
    const SDL_Rect src{static_cast<int>(std::lround(region.minX())), static_cast<int>(std::lround(region.minY())),
                       static_cast<int>(std::lround(region.size.width)),
                       static_cast<int>(std::lround(region.size.height))};
    double angle = std::atan2(quad.su.y, quad.su.x);
    Vec2 down{static_cast<float>(-std::sin(angle)), static_cast<float>(std::cos(angle))};
    bool mirrored = down.dot(quad.sv) < 0;
    Vec2 centre = quad.p + quad.su * 0.5f + quad.sv * 0.5f;
    // The software renderer cuts a position towards zero: a quad starting left of or above the
    // screen would land a pixel further right or down than its neighbours. Cut down instead.
    SDL_FRect dst{std::floor(centre.x - quad.lu / 2), std::floor(centre.y - quad.lv / 2), quad.lu, quad.lv};
    SDL_SetTextureColorMod(sdl, style.tint.r, style.tint.g, style.tint.b);
    SDL_SetTextureAlphaMod(sdl, style.opacity);
    double degrees = angle * 180.0 / std::numbers::pi;
    int flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    // Half a turn is both flips: said so, the software renderer copies the pixels exactly
    // instead of rotating them (which lands them a pixel off).
    if (std::fabs(std::fabs(degrees) - 180.0) < 1e-4) {
        degrees = 0;
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    SDL_RenderCopyExF(sdl_, sdl, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++submissions_;
}

// Two triangles: gathered with the quads before them from the same texture (OpenGL), or drawn at
// once (a skewed quad on the software renderer: a rotated node inside a non-uniformly scaled one).
void Renderer::drawAsTriangles(Texture* texture, const Rect& region, const ScreenQuad& quad, const QuadStyle& style) {
    SDL_Texture* sdl = texture->sdlTexture();
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float u0 = region.minX() / tw, u1 = region.maxX() / tw, v0 = region.minY() / th, v1 = region.maxY() / th;
    SDL_Color c = vertexColor(style.tint, style.opacity);
    Vec2 q[4] = {quad.p, quad.p + quad.su, quad.p + quad.su + quad.sv, quad.p + quad.sv};
    const SDL_Vertex verts[4] = {{{q[0].x, q[0].y}, c, {u0, v0}},
                                 {{q[1].x, q[1].y}, c, {u1, v0}},
                                 {{q[2].x, q[2].y}, c, {u1, v1}},
                                 {{q[3].x, q[3].y}, c, {u0, v1}}};
    batch(sdl, verts, 4);
    if (!batching_) {
        flush();
        return;
    }
    if (keeping_) keeping_->add(texture, sdl, verts);
}

void Renderer::batch(SDL_Texture* texture, const void* vertices, int count) {
    if (batchTexture_ != texture) flush();
    batchTexture_ = texture;
    const size_t at = batchVertices_.size();
    batchVertices_.resize(at + static_cast<size_t>(count));
    std::memcpy(&batchVertices_[at], vertices, static_cast<size_t>(count) * sizeof(SDL_Vertex));
}

bool Renderer::drawKept(const QuadCache& cache) {
    if (!batching_ || capture_ || cache.mapping_ != mapping_) return false;
    // A texture remade (or lost) since: its device copy is another, or none.
    bool current = true;
    cache.eachRun([&](const QuadCache::Run& run) { current = current && run.texture->sdlTexture() == run.device; });
    if (!current) return false;
    const QuadCache::Vertex* vertices = cache.vertices();
    cache.eachRun([&](const QuadCache::Run& run) {
        batch(run.device, vertices, run.vertices);
        vertices += run.vertices;
    });
    drawCalls_ += cache.drawCalls_;
    culled_ += cache.culled_;
    return true;
}

void Renderer::beginKeeping(QuadCache& cache) {
    cache.clear();
    keepingSpoiled_ = false;
    keeping_ = batching_ && !capture_ ? &cache : nullptr;
}

void Renderer::endKeeping() {
    if (!keeping_) return;
    if (keepingSpoiled_) {
        keeping_->clear();
    } else {
        keeping_->mapping_ = mapping_;
    }
    keeping_ = nullptr;
}

void Renderer::flush() const {
    if (batchVertices_.empty()) return;
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    const size_t quads = batchVertices_.size() / 4;
    for (size_t q = batchIndices_.size() / 6; q < quads; ++q) {
        const int base = static_cast<int>(q * 4);
        for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(base + i);
    }
    if (drawsBatchesItself()) {
        drawBatchOnGl(static_cast<int>(quads * 6));
    } else {
        SDL_RenderGeometry(sdl_, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                           batchIndices_.data(), static_cast<int>(quads * 6));
    }
    ++submissions_;
    batchVertices_.clear();
    batchTexture_ = nullptr;
}

void Renderer::drawBatchOnGl(int indices) const {
    // SDL draws what it was given before, then sets the driver up for this texture as it would to
    // draw the batch itself: a triangle of no area, which leaves no pixel.
    const SDL_Vertex nothing[3] = {};
    SDL_RenderGeometry(sdl_, batchTexture_, nothing, 3, nullptr, 0);
    SDL_RenderFlush(sdl_);
    // The arrays SDL leaves switched on or off, and its current colour, are left as they were.
    const GLenum arrays[3] = {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY};
    bool wasOn[3];
    for (int i = 0; i < 3; ++i) {
        wasOn[i] = gl_->isEnabled(arrays[i]) == GL_TRUE;
        if (!wasOn[i]) gl_->enableClientState(arrays[i]);
    }
    GLfloat colour[4];
    gl_->getFloatv(GL_CURRENT_COLOR, colour);
    const SDL_Vertex* v = batchVertices_.data();
    constexpr GLsizei stride = sizeof(SDL_Vertex);
    gl_->vertexPointer(2, GL_FLOAT, stride, &v->position);
    gl_->colorPointer(4, GL_UNSIGNED_BYTE, stride, &v->color);
    gl_->texCoordPointer(2, GL_FLOAT, stride, &v->tex_coord);
    gl_->drawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, batchIndices_.data());
    gl_->color4fv(colour);
    for (int i = 0; i < 3; ++i)
        if (!wasOn[i]) gl_->disableClientState(arrays[i]);
}

void Renderer::fillRect(const Rect& local, const Transform& world, Color4 color) {
    if (color.a == 0 || local.size.width <= 0 || local.size.height <= 0) return;
    spoilKeeping();
    if (!isVisible(local, world)) {
        ++culled_;
        return;
    }
    ++drawCalls_;
    flush();
    Transform screen = sceneToScreen_ * world;
    if (capture_) {
        Vec2 c[4] = {screen.apply({local.minX(), local.minY()}), screen.apply({local.maxX(), local.minY()}),
                     screen.apply({local.maxX(), local.maxY()}), screen.apply({local.minX(), local.maxY()})};
        DrawnQuad d{nullptr, {}, {}, {}, {}, color.r, color.g, color.b, color.a};
        for (int i = 0; i < 4; ++i) {
            d.x[i] = c[i].x;
            d.y[i] = c[i].y;
        }
        capture_->push_back(d);
    }
    if (std::fabs(screen.b) < 1e-6f && std::fabs(screen.c) < 1e-6f) {
        Rect r = screen.applyRect(local);
        SDL_FRect dst{r.minX(), r.minY(), r.size.width, r.size.height};
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(sdl_, &dst);
        ++submissions_;
        return;
    }
    SDL_Color c{color.r, color.g, color.b, color.a};
    Vec2 q[4] = {screen.apply({local.minX(), local.minY()}), screen.apply({local.maxX(), local.minY()}),
                 screen.apply({local.maxX(), local.maxY()}), screen.apply({local.minX(), local.maxY()})};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) verts[i] = {{q[i].x, q[i].y}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, nullptr, verts, 4, indices, 6);
    ++submissions_;
}

void Renderer::beginTarget(RenderTarget& target) {
    flush();
    spoilKeeping();
    target_ = &target;
    screenVisible_ = visible_;
    screenSceneToScreen_ = sceneToScreen_;
    screenMapping_ = mapping_;
    remap();
    visible_ = Rect(0, 0, static_cast<float>(target.width()), static_cast<float>(target.height()));
    sceneToScreen_ = Transform::identity();
    SDL_SetRenderTarget(sdl_, target.sdlTexture());
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
}

void Renderer::endTarget() {
    if (!target_) return;
    flush();
    // Read back once: only a target with no see-through pixel can stand in for what it holds.
    std::vector<uint32_t> pixels(static_cast<size_t>(target_->width()) * static_cast<size_t>(target_->height()));
    target_->opaque_ =
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), target_->width() * 4) == 0 &&
        std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    SDL_SetRenderTarget(sdl_, nullptr);
    if (target_->opaque_ && !batching_) keepAsScreenPixels(*target_, pixels);
    visible_ = screenVisible_;
    sceneToScreen_ = screenSceneToScreen_;
    mapping_ = screenMapping_;
    target_ = nullptr;
}

void Renderer::keepAsScreenPixels(RenderTarget& target, const std::vector<uint32_t>& pixels) {
    // The software renderer copies a picture in the window surface's own format row by row, and
    // converts any other pixel by pixel, every frame. An opaque picture loses nothing without its
    // alpha, and ARGB8888 and XRGB8888 (SDL's RGB888) hold the same bytes.
    SDL_Window* window = SDL_RenderGetWindow(sdl_);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen) return;
    const Uint32 format = screen->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return;
    SDL_Texture* still = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STATIC, target.width(), target.height());
    if (!still || SDL_UpdateTexture(still, nullptr, pixels.data(), target.width() * 4) != 0) {
        if (still) SDL_DestroyTexture(still);
        return;
    }
    SDL_SetTextureBlendMode(still, SDL_BLENDMODE_NONE);
    SDL_DestroyTexture(target.texture_);
    target.texture_ = still;
}

void Renderer::copyTarget(const RenderTarget& target, int srcX, int srcY, int w, int h, int x, int y) {
    if (w <= 0 || h <= 0) return;
    spoilKeeping();
    flush();
    ++drawCalls_;
    const SDL_Rect src{srcX, srcY, w, h};
    const SDL_Rect dst{x, y, w, h};
    SDL_RenderCopy(sdl_, target.sdlTexture(), &src, &dst);
    ++submissions_;
}

bool Renderer::saveFrame(const std::string& path) const {
    flush();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) {
        ENG_LOG("cannot save frame %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ENG_LOG("cannot save frame %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::string png;
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0 &&
              encodePng(surface, png);
    SDL_FreeSurface(surface);
    if (!ok) {
        ENG_LOG("cannot save frame %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::string why;
    if (!writeWholeFile(path, png, why)) {
        ENG_LOG("cannot save frame %s: %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

namespace {

int& textureCap() {
    static int side = 0;
    return side;
}

}  // namespace

void Renderer::capTextureSide(int side) { textureCap() = std::max(0, side); }

int Renderer::maxTextureSide() const {
    SDL_RendererInfo info{};
    int side = 0;
    if (SDL_GetRendererInfo(sdl_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        side = std::min(info.max_texture_width, info.max_texture_height);
    if (textureCap() > 0) side = side > 0 ? std::min(side, textureCap()) : textureCap();
    return side;
}

bool Renderer::fitsTexture(int width, int height) const {
    const int side = maxTextureSide();
    return side == 0 || (width <= side && height <= side);
}

std::string Renderer::backendName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) != 0) return "unknown";
    return info.name;
}

}  // namespace eng
