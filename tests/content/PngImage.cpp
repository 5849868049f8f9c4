/*
 * Loads a picture into a plain array of 32-bit pixels and answers questions about rectangles of
 * it. load has to succeed first; the measurements then read the array and no longer need SDL. They
 * do not clip, so a rectangle must lie inside the picture.
 */
#include "PngImage.h"

#include <SDL_image.h>

#include <algorithm>

namespace sktest {

bool PngImage::load(const std::string& path, std::string& error) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        error = path + ": " + IMG_GetError();
        return false;
    }
    // Conversion makes a separate surface, so the raw one can be freed at once, whether or not the
    // conversion worked.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    // Members change only from here on, so a failed load leaves an earlier picture in place.
    w_ = s->w;
    h_ = s->h;
    px_.resize(static_cast<size_t>(w_) * h_);
    SDL_LockSurface(s);
    for (int y = 0; y < h_; ++y) {
        // pitch is the row length in bytes and may include padding, so rows are found by bytes and
        // copied one at a time.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        std::copy(row, row + w_, px_.begin() + static_cast<long>(y) * w_);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

double PngImage::coverage(const Rect& r) const {
    long seen = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) seen += alpha(x, y) > 0;
    return r.w * r.h > 0 ? static_cast<double>(seen) / (r.w * r.h) : 0;
}

double PngImage::saturation(const Rect& r) const {
    double sum = 0;
    long n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            uint32_t p = pixel(x, y);
            // Stricter than coverage, which counts any alpha above 0.
            if ((p >> 24) < 128) continue;
            int R = (p >> 16) & 0xff, G = (p >> 8) & 0xff, B = p & 0xff;
            // A pixel of (200, 150, 100) adds 100 here and 150 in brightness.
            sum += std::max({R, G, B}) - std::min({R, G, B});
            ++n;
        }
    return n ? sum / n : 0;
}

double PngImage::brightness(const Rect& r) const {
    double sum = 0;
    long n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            uint32_t p = pixel(x, y);
            if ((p >> 24) < 128) continue;
            sum += (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3.0;
            ++n;
        }
    return n ? sum / n : 0;
}

}  // namespace sktest
