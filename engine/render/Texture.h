#pragma once
// A picture uploaded to the renderer.
#include <string>

#include "engine/base/Ref.h"

struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Texture : public Ref {
public:
    // Loads a PNG (or any format SDL2_image reads) from the content pack; null and one log line
    // naming the file when it cannot be read. Pixels of colour transparentColor (0xRRGGBB, when
    // not -1) become transparent.
    [[nodiscard]] static Texture* createFromFile(const std::string& file, int transparentColor = -1);
    // Uploads a surface (RGBA); the surface stays the caller's.
    [[nodiscard]] static Texture* createFromSurface(SDL_Surface* surface, const std::string& name);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    SDL_Texture* sdlTexture() const { return texture_; }

private:
    Texture(SDL_Texture* texture, int w, int h, std::string name);
    ~Texture() override;

    SDL_Texture* texture_;
    int width_;
    int height_;
    std::string name_;
};

}  // namespace eng
