#pragma once
// A picture uploaded to the renderer.
#include <string>

#include "engine/base/Ref.h"

struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Texture : public Ref {
public:
    // Most pixels a picture may decode to (64 MB): a small file can claim far more, and is refused.
    static constexpr long long kMaxPixels = 4096LL * 4096;

    // Loads a PNG (or any format SDL2_image reads) from the content pack; null and one log line
    // naming the file when it cannot be read or is larger than kMaxPixels. Pixels of colour
    // transparentColor (0xRRGGBB, when not -1) become transparent.
    [[nodiscard]] static Texture* createFromFile(const std::string& file, int transparentColor = -1);
    // Uploads a surface (RGBA); the surface stays the caller's.
    [[nodiscard]] static Texture* createFromSurface(SDL_Surface* surface, const std::string& name);

    // In pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per design unit: 1, or more for a picture of the fine pack, which is drawn at the
    // same size in design units from more pixels.
    float scale() const { return scale_; }
    const std::string& name() const { return name_; }
    SDL_Texture* sdlTexture() const { return texture_; }

private:
    Texture(SDL_Texture* texture, int w, int h, std::string name);
    ~Texture() override;

    SDL_Texture* texture_;
    int width_;
    int height_;
    float scale_ = 1;
    std::string name_;
};

}  // namespace eng
