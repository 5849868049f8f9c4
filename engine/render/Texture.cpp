/*
 * Decodes PNG pictures into surfaces, uploads these as SDL textures and records which pixels are
 * fully opaque. A first load and a later remake share decodePicture, upload and noteOpacity, so
 * size and opacity are taken from the surface in both cases. The opacity has to be noted before
 * the surface is freed, because the pixels are not read back from the device. A texture made from
 * a file uses its name as the path to read it from again, which is why remaking refuses textures
 * made from a surface.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// The size a PNG stream's header gives, read without decoding it; the stream is left where it was.
// False when the stream is no PNG (its signature, then the IHDR chunk that must come first).
bool pngSize(SDL_RWops* stream, long long& width, long long& height) {
    // The 24 bytes are the signature (0 to 7), the chunk's length (8 to 11), its type (12 to 15),
    // then width at 16 and height at 20.
    unsigned char header[24];
    const Sint64 start = SDL_RWtell(stream);
    const bool read = SDL_RWread(stream, header, 1, sizeof header) == sizeof header;
    // Goes back even after a short read, since decodePicture hands the same stream on to the
    // decoder, which needs it from the signature.
    SDL_RWseek(stream, start, RW_SEEK_SET);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
    // PNG numbers are big-endian: bytes 00 00 01 2C give 256 + 44 = 300. The first byte is widened
    // before its shift because a value of 0x80 or more would not fit an int once moved up 24 bits.
    auto big = [&header](int at) {
        return (static_cast<long long>(header[at]) << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
               header[at + 3];
    };
    width = big(16);
    height = big(20);
    return true;
}

}  // namespace

Texture::Texture(SDL_Texture* texture, int w, int h, std::string name)
    : texture_(texture), width_(w), height_(h), name_(std::move(name)) {}

Texture::~Texture() {
    // Textures die with their renderer; one that outlived it has nothing left to free.
    if (texture_ && Renderer::current()) SDL_DestroyTexture(texture_);
}

bool Texture::pictureSize(const std::string& file, int& width, int& height) {
    std::string error;
    SDL_RWops* stream = openPicture(file, error);
    if (!stream) return false;
    long long w = 0, h = 0;
    const bool read = pngSize(stream, w, h);
    SDL_RWclose(stream);
    // A header field can hold up to 4294967295, so the range is checked before narrowing to int.
    // On failure the caller's width and height stay untouched.
    if (!read || w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

SDL_RWops* Texture::openPicture(const std::string& file, std::string& error) {
    SDL_RWops* stream = Files::open(file);
    if (!stream) error = "cannot load picture " + file + ": " + SDL_GetError();
    return stream;
}

SDL_Surface* Texture::decodePicture(SDL_RWops* stream, const std::string& file, int transparentColor,
                                    std::string& error) {
    if (!stream) return nullptr;
    // Only PNG is read, its size taken from its header before anything is decoded: every other
    // format SDL_image knows would be decoded whole first, whatever size a few bytes claim.
    long long width = 0, height = 0;
    if (!pngSize(stream, width, height)) {
        error = "cannot load picture " + file + ": it is no PNG picture";
        SDL_RWclose(stream);
        return nullptr;
    }
    if (width * height > Texture::kMaxPixels) {
        error = "cannot load picture " + file + ": " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is more than a picture may have";
        SDL_RWclose(stream);
        return nullptr;
    }
    // The argument 1 makes SDL_image close the stream, on failure too, so from here on it must not
    // be closed again, unlike in the returns above.
    SDL_Surface* surface = IMG_LoadTyped_RW(stream, 1, "PNG");
    if (!surface) {
        error = "cannot load picture " + file + ": " + SDL_GetError();
        return nullptr;
    }
    // Each shift brings one channel to the low byte and the cast cuts off the rest: 0xFF8040
    // shifted by 8 is 0xFF80, which leaves green 0x80.
    if (transparentColor >= 0) {
        SDL_SetColorKey(surface, SDL_TRUE,
                        SDL_MapRGB(surface->format, static_cast<Uint8>(transparentColor >> 16),
                                   static_cast<Uint8>(transparentColor >> 8), static_cast<Uint8>(transparentColor)));
    } else if (surface->format->format == SDL_PIXELFORMAT_RGB24) {
        // No renderer takes 24-bit pixels: the upload would widen them to 32 bits, the same way
        // and losing nothing, on the main thread. Done here, it leaves with the decoding.
        if (SDL_Surface* wide = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0)) {
            // The narrow surface is freed only once the wide one exists; when the conversion
            // fails, the 24-bit surface is returned as it is.
            SDL_FreeSurface(surface);
            surface = wide;
        }
    }
    return surface;
}

Texture* Texture::createFromDecoded(SDL_Surface* surface, const std::string& error, const std::string& file,
                                    int transparentColor) {
    if (!Renderer::current()) {
        // The surface is owned here, so it is freed on this way out as well. It may be null, as
        // when createFromFile comes without a view, and SDL ignores that.
        SDL_FreeSurface(surface);
        ENG_LOG("cannot load picture %s: no view to draw in", file.c_str());
        return nullptr;
    }
    if (!surface) {
        ENG_LOG("%s", error.c_str());
        return nullptr;
    }
    Texture* texture = createFromSurface(surface, file);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    texture->scale_ = Files::pixelScale(file);
    texture->fromFile_ = true;
    texture->transparentColor_ = transparentColor;
    return texture;
}

// Uses the current renderer unchecked: callers make sure there is one first. The surface remains
// theirs to free.
SDL_Texture* Texture::upload(SDL_Surface* surface, const std::string& name) {
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(Renderer::current()->sdlRenderer(), surface);
    if (!sdl) {
        ENG_LOG("cannot make texture %s: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return sdl;
}

Texture* Texture::createFromFile(const std::string& file, int transparentColor) {
    // Without a view nothing is decoded: createFromDecoded says so.
    if (!Renderer::current()) return createFromDecoded(nullptr, "", file, transparentColor);
    std::string error;
    // The stream is opened before decodePicture's body runs, so a failed opening has already
    // filled error when the null stream arrives there.
    SDL_Surface* surface = decodePicture(openPicture(file, error), file, transparentColor, error);
    return createFromDecoded(surface, error, file, transparentColor);
}

Texture* Texture::createFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!Renderer::current() || !surface) return nullptr;
    SDL_Texture* sdl = upload(surface, name);
    if (!sdl) return nullptr;
    auto* texture = new Texture(sdl, surface->w, surface->h, name);
    texture->noteOpacity(surface);
    texture->autorelease();
    return texture;
}

// Starts from unknown so that a remade texture never keeps the mask of its earlier picture,
// whichever return is taken.
void Texture::noteOpacity(SDL_Surface* surface) {
    opacity_ = Opacity::unknown;
    opaque_.clear();
    // Pixels of the key colour are see-through whatever their alpha bits say, so scanning alpha
    // would count them as opaque.
    if (SDL_HasColorKey(surface)) return;
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel == 3 || (format->BytesPerPixel == 4 && format->Amask == 0)) {
        opacity_ = Opacity::all;
        return;
    }
    // What remains unknown, such as palette pictures or surfaces that need locking, makes opaqueIn
    // answer false: a layer then draws more than it must, but leaves out nothing that shows.
    if (format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
    const int w = surface->w, h = surface->h;
    // Rounds up to whole words, so a row of 64 pixels takes one word and a row of 65 takes two;
    // every row starts on a word of its own.
    opaqueWords_ = (w + 63) / 64;
    opaque_.assign(static_cast<size_t>(opaqueWords_) * static_cast<size_t>(h), 0);
    const Uint32 alpha = format->Amask;
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad them beyond width times four.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<size_t>(y) * static_cast<size_t>(surface->pitch));
        uint64_t* bits = &opaque_[static_cast<size_t>(y) * static_cast<size_t>(opaqueWords_)];
        for (int x = 0; x < w; ++x)
            if ((row[x] & alpha) == alpha) bits[x / 64] |= uint64_t{1} << (x % 64);
    }
    opacity_ = Opacity::mask;
}

bool Texture::opaqueIn(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (opacity_ == Opacity::all) return true;
    if (opacity_ != Opacity::mask || x0 >= x1 || y0 >= y1) return false;
    for (int y = y0; y < y1; ++y) {
        const uint64_t* bits = &opaque_[static_cast<size_t>(y) * static_cast<size_t>(opaqueWords_)];
        for (int x = x0; x < x1;) {
            // The bits of [x, end) within one word.
            const int end = std::min(x1, (x / 64 + 1) * 64);
            const int n = end - x;
            // A run of n ones moved to where x sits in its word. For x = 70 and x1 = 100, n is 30
            // and the shift 6, so bits 6 to 35 of word 1 are tested at once. A full word is
            // handled apart because shifting a 64-bit value by 64 is undefined.
            const uint64_t want = (n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1)) << (x % 64);
            if ((bits[x / 64] & want) != want) return false;
            x = end;
        }
    }
    return true;
}

// Clearing the handle makes a second call harmless, and one does come: reloadAll drops every
// texture, then remakeFromFile drops again.
void Texture::dropDeviceCopy() {
    if (texture_ && Renderer::current()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

bool Texture::remakeFromFile() {
    if (!fromFile_ || !Renderer::current()) return false;
    dropDeviceCopy();
    std::string error;
    SDL_Surface* surface = decodePicture(openPicture(name_, error), name_, transparentColor_, error);
    // The device copy is already gone here, while size, scale and opacity still describe the
    // earlier picture, so sdlTexture() stays null until a later remake succeeds.
    if (!surface) {
        ENG_LOG("%s", error.c_str());
        return false;
    }
    // A failed upload does not stop the steps below: size, opacity and scale follow the newly read
    // picture anyway, the surface is freed, and the null handle is reported by the return value.
    texture_ = upload(surface, name_);
    width_ = surface->w;
    height_ = surface->h;
    noteOpacity(surface);
    // Read from the pack in use now, which may be the other one than at first.
    scale_ = Files::pixelScale(name_);
    SDL_FreeSurface(surface);
    return texture_ != nullptr;
}

}  // namespace eng
