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

#include "engine/base/Log.h"
#include "engine/render/GlQuadPath.h"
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

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), mapping_(newMapping()) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    const std::string backend = backendName();
    batching_ = backend != "software";
    cachesStillLayers_ = !batching_;
    if (backend == "opengl") gl_ = GlQuadPath::load();
    currentRenderer() = this;
}

Renderer::~Renderer() {
    endGlPass();
    if (white_) SDL_DestroyTexture(white_);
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
    previousFrameId_ = frameId_;
    frameId_ = newMapping();
    cursor_ = 0;
    batchStart_ = 0;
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
    if (batchTexture_ != texture) drawBatch();
    batchTexture_ = texture;
    append(vertices, count);
}

void Renderer::append(const void* vertices, int count) const {
    const int at = cursor_;
    if (frame_.size() < static_cast<size_t>(at + count)) frame_.resize(static_cast<size_t>(at + count));
    std::memcpy(&frame_[static_cast<size_t>(at)], vertices, static_cast<size_t>(count) * sizeof(QuadVertex));
    cursor_ += count;
    // Ranges a few quads apart are sent as one: a call to the driver costs more than the quads
    // between them.
    constexpr int kJoinGap = 64;
    if (!written_.empty() && at - written_.back().second <= kJoinGap) {
        written_.back().second = std::max(written_.back().second, cursor_);
    } else {
        written_.emplace_back(at, cursor_);
    }
}

bool Renderer::drawKept(const QuadCache& cache) {
    if (!batching_ || capture_ || cache.mapping_ != mapping_) return false;
    // A texture remade (or lost) since: its device copy is another, or none.
    bool current = true;
    cache.eachRun([&](const QuadCache::Run& run) { current = current && run.texture->sdlTexture() == run.device; });
    if (!current) return false;
    // Placed here in the frame before, the quads are where they go already: in the frame's
    // vertices and in the driver's buffer.
    const bool inPlace =
        cache.placedFrame_ != 0 && cache.placedFrame_ == previousFrameId_ && cache.placedAt_ == cursor_;
    cache.placedFrame_ = frameId_;
    cache.placedAt_ = cursor_;
    const QuadCache::Vertex* vertices = cache.vertices();
    cache.eachRun([&](const QuadCache::Run& run) {
        if (batchTexture_ != run.device) drawBatch();
        batchTexture_ = run.device;
        if (inPlace) {
            cursor_ += run.vertices;
        } else {
            append(vertices, run.vertices);
        }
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
    keepingFrom_ = cursor_;
}

void Renderer::endKeeping() {
    if (!keeping_) return;
    if (keepingSpoiled_) {
        keeping_->clear();
    } else {
        keeping_->mapping_ = mapping_;
        keeping_->placedFrame_ = frameId_;
        keeping_->placedAt_ = keepingFrom_;
    }
    keeping_ = nullptr;
}

void Renderer::setDrawsBatchesItself(bool on) {
    flush();
    if (on != ownBatches_) bufferStale_ = true;
    ownBatches_ = on;
}

void Renderer::flush() const {
    drawBatch();
    endGlPass();
}

void Renderer::drawBatch() const {
    if (cursor_ == batchStart_) return;
    const bool drawn = drawsBatchesItself() && !glRefused_ && drawBatchOnGl();
    if (!drawn) {
        endGlPass();
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
        const int vertices = cursor_ - batchStart_;
        const size_t quads = static_cast<size_t>(vertices / 4);
        for (size_t q = batchIndices_.size() / 6; q < quads; ++q) {
            const int base = static_cast<int>(q * 4);
            for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(base + i);
        }
        SDL_RenderGeometry(sdl_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(&frame_[batchStart_]), vertices,
                           batchIndices_.data(), static_cast<int>(quads * 6));
        // SDL was handed these; the driver's buffer never saw them.
        if (gl_) bufferStale_ = true;
        written_.clear();
    }
    ++submissions_;
    batchTexture_ = nullptr;
    if (batching_) {
        batchStart_ = cursor_;
    } else {
        // Drawn quad by quad (software): nothing is kept from one to the next.
        cursor_ = batchStart_ = 0;
        written_.clear();
    }
}

bool Renderer::drawBatchOnGl() const {
    if (!gl_->inPass()) {
        // What SDL has been asked to draw goes first, and leaves the driver as SDL's record says.
        SDL_RenderFlush(sdl_);
        int w = 0, h = 0;
        int box[4];
        bool clipped = false;
        if (target_) {
            w = target_->width();
            h = target_->height();
        } else if (SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && SDL_RenderIsClipEnabled(sdl_)) {
            // The screen's clip (the letterbox's area), in GL's rows from the bottom.
            SDL_Rect clip{};
            SDL_RenderGetClipRect(sdl_, &clip);
            box[0] = clip.x;
            box[1] = h - clip.y - clip.h;
            box[2] = clip.w;
            box[3] = clip.h;
            clipped = true;
        }
        if (!gl_->begin(w, h, !target_, clipped ? box : nullptr)) {
            glRefused_ = true;
            return false;
        }
    }
    const int held = static_cast<int>(frame_.size());
    gl_->reserve(held, frame_.data(), held);
    if (bufferStale_) {
        gl_->write(0, held, frame_.data());
        bufferStale_ = false;
    } else {
        for (const auto& [first, end] : written_) gl_->write(first, end - first, &frame_[static_cast<size_t>(first)]);
    }
    written_.clear();
    return gl_->draw(batchTexture_, batchStart_, cursor_ - batchStart_, &frame_[static_cast<size_t>(batchStart_)]);
}

void Renderer::endGlPass() const {
    if (gl_) gl_->end();
}

void Renderer::fillRect(const Rect& local, const Transform& world, Color4 color) {
    if (color.a == 0 || local.size.width <= 0 || local.size.height <= 0) return;
    spoilKeeping();
    if (!isVisible(local, world)) {
        ++culled_;
        return;
    }
    ++drawCalls_;
    Transform screen = sceneToScreen_ * world;
    if (SDL_Texture* white = drawsBatchesItself() && !glRefused_ ? whitePixel() : nullptr) {
        // On our own path a rectangle is a quad of a white pixel among the others: the same
        // corners SDL would draw, the same colour (the pixel's 1.0 times the vertex colour).
        if (capture_) captureFill(local, screen, color);
        const SDL_Color c{color.r, color.g, color.b, color.a};
        QuadVertex v[4];
        if (std::fabs(screen.b) < 1e-6f && std::fabs(screen.c) < 1e-6f) {
            const Rect r = screen.applyRect(local);
            const float x0 = r.minX(), y0 = r.minY(), x1 = r.minX() + r.size.width, y1 = r.minY() + r.size.height;
            const Vec2 q[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int i = 0; i < 4; ++i) v[i] = {q[i].x, q[i].y, c.r, c.g, c.b, c.a, 0, 0};
        } else {
            const Vec2 q[4] = {screen.apply({local.minX(), local.minY()}), screen.apply({local.maxX(), local.minY()}),
                               screen.apply({local.maxX(), local.maxY()}), screen.apply({local.minX(), local.maxY()})};
            for (int i = 0; i < 4; ++i) v[i] = {q[i].x, q[i].y, c.r, c.g, c.b, c.a, 0, 0};
        }
        batch(white, v, 4);
        return;
    }
    flush();
    if (capture_) captureFill(local, screen, color);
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

void Renderer::captureFill(const Rect& local, const Transform& screen, Color4 color) {
    Vec2 c[4] = {screen.apply({local.minX(), local.minY()}), screen.apply({local.maxX(), local.minY()}),
                 screen.apply({local.maxX(), local.maxY()}), screen.apply({local.minX(), local.maxY()})};
    DrawnQuad d{nullptr, {}, {}, {}, {}, color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i) {
        d.x[i] = c[i].x;
        d.y[i] = c[i].y;
    }
    capture_->push_back(d);
}

SDL_Texture* Renderer::whitePixel() {
    if (white_ || whiteFailed_) return white_;
    white_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 pixel = 0xffffffff;
    if (white_ && SDL_UpdateTexture(white_, nullptr, &pixel, 4) == 0 &&
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND) == 0)
        return white_;
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
    whiteFailed_ = true;
    return nullptr;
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
