#include "engine/render/TextureCache.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& file, int transparentColor) {
    const std::string key = transparentColor < 0 ? file : file + "#" + std::to_string(transparentColor);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    if (failed_.count(key)) return nullptr;
    Texture* texture = Texture::createFromFile(file, transparentColor);
    if (!texture) {
        // Texture::createFromFile has said why, once.
        failed_.insert(key);
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

}  // namespace eng
