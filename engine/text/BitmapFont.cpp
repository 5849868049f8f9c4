/*
 * Keeps one BitmapFont per file name in a process-wide map, filled from BitmapFontReader and with
 * page textures from TextureCache. load() reads only what the map lacks; the map's first use also
 * registers the callbacks that empty it on a purge and read its fonts again on a pack switch.
 */
#include "engine/text/BitmapFont.h"

#include <unordered_map>

#include "engine/nodes/SceneServices.h"
#include "engine/render/PackSwitch.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFontReader.h"
#include "engine/text/Label.h"

namespace eng {
namespace {

std::unordered_map<std::string, RefPtr<BitmapFont>>& fonts() {
    static std::unordered_map<std::string, RefPtr<BitmapFont>> cache;
    static bool purgeRegistered = false;
    if (!purgeRegistered) {
        purgeRegistered = true;
        SceneServices::instance().addPurgeListener([] { BitmapFont::purgeAll(); });
        PackSwitch::add([] { BitmapFont::rereadAll(); });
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
    // A font that fails to read is not cached, so the next load() tries the file again.
    if (!font->read(file)) return nullptr;
    cache[file] = font;
    return font.get();
}

bool BitmapFont::read(const std::string& file) {
    // Read into a local first: on failure the old data_ and pages_ stay, and rereadAll() has to
    // clear them itself.
    BitmapFontData data;
    if (!BitmapFontReader::load(file, data)) return false;
    data_ = std::move(data);
    pages_.clear();
    for (const auto& page : data_.pages)
        pages_.emplace_back(page.present ? TextureCache::instance().addImage(page.file) : nullptr);
    return true;
}

void BitmapFont::purgeAll() { fonts().clear(); }

void BitmapFont::rereadAll() {
    for (auto& [file, font] : fonts()) {
        // One that cannot be read now keeps nothing to draw with rather than the old pack's metrics.
        if (!font->read(file)) {
            font->data_ = BitmapFontData();
            font->pages_.clear();
        }
    }
    // Must come after the loop, since labels hold raw pointers to the textures of the pages just
    // replaced.
    Label::layOutAll();
}

Texture* BitmapFont::page(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<size_t>(index)].get();
}

}  // namespace eng
