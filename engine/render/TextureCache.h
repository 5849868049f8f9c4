#pragma once
// Textures by file name, loaded once. The director empties it when its view goes away.
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();

    // The cached texture, loading it on first use; null when the file cannot be loaded (logged
    // once per name, so a missing picture asked for every frame does not flood the log).
    Texture* addImage(const std::string& file);
    Texture* find(const std::string& file) const;
    void add(const std::string& name, Texture* texture);
    void remove(const std::string& file);
    void clear();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_map<std::string, bool> failed_;
};

}  // namespace eng
