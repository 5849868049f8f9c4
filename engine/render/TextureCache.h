#pragma once
// Textures by file name, loaded once. The director empties it when its view goes away.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();

    // The cached texture, loading it on first use; null when the file cannot be loaded (logged
    // once per name, so a missing picture asked for every frame does not flood the log). With a
    // transparent colour (0xRRGGBB) the picture is a texture of its own, that colour left out.
    [[nodiscard]] Texture* addImage(const std::string& file, int transparentColor = -1);
    void clear();
    // After the GL context was lost: every cached texture is made again from its file, in place,
    // so the sprites, fonts and maps holding them draw as before. Returns how many could not be
    // (each logged as its loading does); those draw nothing.
    int remakeAll();

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> failed_;
};

}  // namespace eng
