#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* found = find(file)) return found;
    if (failed_.count(file)) return nullptr;
    Texture* texture = Texture::createFromFile(file);
    if (!texture) {
        // Texture::createFromFile has said why, once.
        failed_[file] = true;
        return nullptr;
    }
    textures_[file] = texture;
    return texture;
}

Texture* TextureCache::find(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::add(const std::string& name, Texture* texture) {
    if (texture) textures_[name] = texture;
}

void TextureCache::remove(const std::string& file) {
    textures_.erase(file);
    failed_.erase(file);
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

}  // namespace eng
