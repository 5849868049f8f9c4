#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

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

int TextureCache::remakeAll() {
    // Quads gathered for the old handles go first.
    if (Renderer* renderer = Renderer::current()) renderer->flush();
    for (auto& [key, texture] : textures_) texture->dropDeviceCopy();
    int failed = 0;
    for (auto& [key, texture] : textures_)
        if (!texture->remakeFromFile()) ++failed;
    ENG_LOG("textures made again after a lost GL context: %zu, %d of them could not be", textures_.size(), failed);
    return failed;
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

}  // namespace eng
