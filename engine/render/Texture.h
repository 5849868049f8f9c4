#pragma once
// A picture uploaded to the renderer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

struct SDL_RWops;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Texture : public Ref {
public:
    // Most pixels a picture may decode to (64 MB): a small file can claim far more, and is refused.
    static constexpr long long kMaxPixels = 4096LL * 4096;

    // Loads a PNG from the content pack; null and one log line naming the file when it cannot be
    // read, is no PNG, or its header claims more than kMaxPixels. Pixels of colour
    // transparentColor (0xRRGGBB, when not -1) become transparent.
    [[nodiscard]] static Texture* createFromFile(const std::string& file, int transparentColor = -1);
    // Uploads a surface (RGBA); the surface stays the caller's.
    [[nodiscard]] static Texture* createFromSurface(SDL_Surface* surface, const std::string& name);

    // createFromFile in three steps, so that the decoding can leave the main thread: openPicture
    // on the main thread (it reads which pack is in use), decodePicture on any thread (it touches
    // nothing shared and logs nothing), createFromDecoded on the main thread again. A failing step
    // gives null and leaves in error the line createFromFile logs for it; createFromDecoded logs it.
    // The pixel size a picture's header gives (the fine pack's when that is in use), without
    // decoding it; false when it cannot be read or is no PNG.
    [[nodiscard]] static bool pictureSize(const std::string& file, int& width, int& height);
    [[nodiscard]] static SDL_RWops* openPicture(const std::string& file, std::string& error);
    // Takes the stream; a null stream gives null, error kept as openPicture left it.
    [[nodiscard]] static SDL_Surface* decodePicture(SDL_RWops* stream, const std::string& file, int transparentColor,
                                                    std::string& error);
    // Takes the surface; null (with error, or no view, logged) gives null.
    [[nodiscard]] static Texture* createFromDecoded(SDL_Surface* surface, const std::string& error,
                                                    const std::string& file, int transparentColor);

    // The GL context was lost: the device copy goes (its handle is stale) and the texture draws
    // nothing until remade. Every texture is dropped before any is remade, so that no stale handle
    // is freed once the new context has handed the same handle out again.
    void dropDeviceCopy();
    // Uploads the picture again from its file in the content pack, from the fine pack or not as
    // it is in use now (its size and scale follow); false (and the loading's log line) when it
    // cannot be read now, or when the texture was made from a surface.
    bool remakeFromFile();

    // In pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per design unit: 1, or more for a picture of the fine pack, which is drawn at the
    // same size in design units from more pixels.
    float scale() const { return scale_; }
    const std::string& name() const { return name_; }
    SDL_Texture* sdlTexture() const { return texture_; }
    // Whether every pixel of [x0, x1) x [y0, y1) (cut to the picture) is fully opaque; false when
    // not known (a picture with a colour key, or in a format other than 32 or 24 bits a pixel).
    // So a layer can leave out what an opaque tile above it hides.
    bool opaqueIn(int x0, int y0, int x1, int y1) const;

private:
    Texture(SDL_Texture* texture, int w, int h, std::string name);
    ~Texture() override;
    static SDL_Texture* upload(SDL_Surface* surface, const std::string& name);
    void noteOpacity(SDL_Surface* surface);

    SDL_Texture* texture_;
    int width_;
    int height_;
    float scale_ = 1;
    std::string name_;
    // Where a picture loaded from a file can be read again.
    bool fromFile_ = false;
    int transparentColor_ = -1;
    // Which pixels are fully opaque: known for none, for all (a picture without alpha), or one
    // bit a pixel, row by row, each row in whole words.
    enum class Opacity { unknown, all, mask };
    Opacity opacity_ = Opacity::unknown;
    std::vector<uint64_t> opaque_;
    int opaqueWords_ = 0;
};

}  // namespace eng
