#include "engine/render/TextureCache.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second.get();
    if (failed_.count(file)) return nullptr;
    Texture* texture = Texture::createFromFile(file);
    if (!texture) {
        // Texture::createFromFile has said why, once.
        failed_.insert(file);
        return nullptr;
    }
    textures_[file] = texture;
    return texture;
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

}  // namespace eng
