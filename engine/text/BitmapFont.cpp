/*
 * Caches each bitmap font under the exact path string it was asked for, so that callers naming the
 * same file share one description and one set of page textures. A purge empties the cache.
 */
#include "engine/text/BitmapFont.h"

#include <unordered_map>

#include "engine/nodes/SceneServices.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFontReader.h"

namespace eng {
namespace {

std::unordered_map<std::string, RefPtr<BitmapFont>>& fonts() {
    static std::unordered_map<std::string, RefPtr<BitmapFont>> cache;
    static bool purgeRegistered = false;
    if (!purgeRegistered) {
        purgeRegistered = true;
        SceneServices::instance().addPurgeListener([] { BitmapFont::purgeAll(); });
    }
    return cache;
}

}  // namespace

BitmapFont* BitmapFont::load(const std::string& file) {
    auto& cache = fonts();
    auto it = cache.find(file);
    if (it != cache.end()) return it->second.get();
    auto* fresh = new BitmapFont();
    fresh->autorelease();
    RefPtr<BitmapFont> font(fresh);
    // A failed read is not cached, so the next request for this file tries it again.
    if (!BitmapFontReader::load(file, font->data_)) return nullptr;
    // Absent pages get a null entry, so that a glyph's page number indexes pages_ directly.
    for (const auto& page : font->data_.pages)
        font->pages_.emplace_back(page.present ? TextureCache::instance().addImage(page.file) : nullptr);
    cache[file] = font;
    return font.get();
}

void BitmapFont::purgeAll() { fonts().clear(); }

Texture* BitmapFont::page(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<size_t>(index)].get();
}

}  // namespace eng
