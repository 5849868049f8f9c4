/*
 * Decodes an image file through SDL_image into one row-major vector of RGBA pixels, then measures
 * colour over rectangles of it. load() sets the size and the pixels together, and they stay
 * unchanged until the next load. The measures fetch pixels through at(), so a rectangle may hang
 * over the edge: the part outside reads as fully transparent.
 */
#include "support/PngImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

namespace sktest {

namespace {

// Alpha from which a pixel counts as visible for the colour measures.
constexpr uint8_t kVisibleAlpha = 128;

}  // namespace

PngImage::PngImage(const std::string& path) {
    std::string error;
    load(path, error);
}

bool PngImage::load(const std::string& path, std::string& error) {
    // Cleared before reading, so a failed load leaves an empty picture and not the previous one.
    width_ = height_ = 0;
    pixels_.clear();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = path + ": " + IMG_GetError();
        return false;
    }
    // RGBA32 is defined by byte order, so the four bytes below are R, G, B, A on any endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, because SDL may pad them beyond width * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < width_; ++x) {
            const uint8_t* p = row + x * 4;
            pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = {p[0], p[1], p[2],
                                                                                                      p[3]};
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

eng::Color4 PngImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool PngImage::samePixels(const PngImage& other) const {
    // Two empty pictures do not match, so two failed reads cannot pass for equal.
    return width_ > 0 && width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
}

double PngImage::coverage(const PixelRect& r) const {
    long seen = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) seen += at(x, y).a > 0;
    // Pixels outside the picture stay in the divisor: a rectangle half off an opaque picture gives
    // 0.5.
    return r.w * r.h > 0 ? static_cast<double>(seen) / (r.w * r.h) : 0;
}

double PngImage::saturation(const PixelRect& r) const {
    // A pixel of (200, 120, 40) measures 200 - 40 = 160.
    return meanOverVisible(r, [](eng::Color4 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); });
}

double PngImage::brightness(const PixelRect& r) const {
    return meanOverVisible(r, [](eng::Color4 p) { return (p.r + p.g + p.b) / 3.0; });
}

template <class Measure>
double PngImage::meanOverVisible(const PixelRect& r, Measure measure) const {
    double sum = 0;
    long n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            eng::Color4 p = at(x, y);
            if (p.a < kVisibleAlpha) continue;
            sum += measure(p);
            ++n;
        }
    // Also 0 when no pixel was visible, so check coverage() to tell that from grey or black.
    return n ? sum / n : 0;
}

}  // namespace sktest
