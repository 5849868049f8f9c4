#include "MapPreview.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFontReader.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TmxReader.h"

namespace sklevels {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Collects the engine's log lines while drawing: a tileset picture that cannot be loaded is an
// error for a preview, where the game would only leave its tiles out.
class LogCollector {
public:
    LogCollector() : id_(eng::Log::addSink([this](const std::string& line) { lines.push_back(line); })) {
        eng::Log::setEchoToStderr(false);
    }
    ~LogCollector() {
        eng::Log::removeSink(id_);
        eng::Log::setEchoToStderr(true);
    }
    std::vector<std::string> lines;

private:
    int id_;
};

// Reads a map for drawing: the engine takes relative picture names inside its content folder; a
// designer means the folder they are in.
bool readForDrawing(const std::string& map, eng::TmxMapData& data, std::string& error) {
    std::vector<std::string> reports;
    std::error_code ec;
    const std::string file = std::filesystem::absolute(map, ec).string();
    if (!eng::TmxReader::load(ec ? map : file, data, eng::TmxReader::readFile,
                              [&reports](const std::string& what) { reports.push_back(what); })) {
        error = reports.empty() ? "cannot read the map" : reports.back();
        return false;
    }
    if (!reports.empty()) {
        error = reports.front();
        return false;
    }
    return true;
}

// The colour that marks an actor on the contact sheet, by the property the game knows it by.
eng::Color4 markOf(const eng::TmxObject& object, bool inGift) {
    if (inGift) {
        const eng::Value& vip = object.property("vip");
        return !vip.isNull() && vip.asString() == "true" ? eng::Color4{255, 210, 60, 255}
                                                         : eng::Color4{150, 95, 50, 255};
    }
    if (object.has("monster")) return {230, 40, 40, 255};
    if (object.has("marine")) return {60, 255, 90, 255};
    if (object.has("hole")) return {190, 80, 255, 255};
    if (object.has("item")) return {80, 220, 255, 255};
    return {255, 255, 255, 255};
}

// What a drawing came to: the first line the engine logged while drawing (a tileset picture that
// could not be loaded), else whether the picture was written.
bool finished(const LogCollector& log, bool saved, const std::string& png, std::string& error) {
    if (!log.lines.empty()) {
        error = log.lines.front();
        return false;
    }
    if (!saved) {
        error = "cannot write the picture " + png;
        return false;
    }
    return true;
}

// A text property of the map itself, empty when it has none.
std::string textProperty(const eng::TmxMapData& data, const char* key) {
    auto it = data.properties.find(key);
    return it == data.properties.end() || it->second.isNull() ? std::string() : it->second.asString();
}

// A map's caption on the contact sheet: its level (from a file named mapN.tmx, else the file's
// name) and layout family; and, for a second line, its landmarks: from the map's own properties.
std::string captionOf(const std::string& map, const eng::TmxMapData& data) {
    const std::string stem = std::filesystem::path(map).stem().string();
    const bool numbered = stem.size() > 3 && stem.compare(0, 3, "map") == 0 &&
                          stem.find_first_not_of("0123456789", 3) == std::string::npos;
    std::string caption = numbered ? "level " + stem.substr(3) : stem;
    if (const std::string layout = textProperty(data, "layout"); !layout.empty()) caption += "  " + layout;
    return caption;
}

// The game's text font in the content pack the maps come from (its fonts beside its tilesets).
std::string captionFont(const std::string& map) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(map, ec);
    return ((ec ? std::filesystem::path(map) : file).parent_path() / ".." / "font" / "fontText.fnt")
        .lexically_normal()
        .string();
}

// The game's text font, read for the captions: its metrics and its pages as textures of the
// sheet's renderer.
struct CaptionFont {
    eng::BitmapFontData data;
    std::vector<eng::RefPtr<eng::Texture>> pages;
};

// One line of plain text in the font, `height` sheet pixels tall (the font's line height), its
// lower left corner at (x, y): the pen's way, as the game's labels go.
void caption(eng::Renderer& renderer, const CaptionFont& font, const std::string& text, float x, float y,
             float height) {
    const eng::BitmapFontData& data = font.data;
    const float scale = height / static_cast<float>(std::max(1, data.lineHeight));
    const eng::Transform place{scale, 0, 0, scale, x, y};
    float pen = 0;
    uint32_t previous = 0;
    for (const unsigned char c : text) {
        const eng::BitmapGlyph* g = data.glyph(c);
        if (!g) continue;
        if (previous) pen += static_cast<float>(data.kerning(previous, c));
        previous = c;
        eng::Texture* page =
            g->page >= 0 && static_cast<size_t>(g->page) < font.pages.size() ? font.pages[g->page].get() : nullptr;
        if (page && g->width > 0 && g->height > 0) {
            const eng::Rect region(static_cast<float>(g->x), static_cast<float>(g->y), static_cast<float>(g->width),
                                   static_cast<float>(g->height));
            const eng::Rect local(pen + static_cast<float>(g->xOffset),
                                  static_cast<float>(data.lineHeight - g->yOffset - g->height),
                                  static_cast<float>(g->width), static_cast<float>(g->height));
            renderer.drawTexture(page, region, false, local, place, eng::QuadStyle{});
        }
        pen += static_cast<float>(g->xAdvance);
    }
}

// A picture of its own to draw on with SDL's software renderer.
struct Canvas {
    std::unique_ptr<SDL_Surface, SurfaceFree> surface;
    std::unique_ptr<SDL_Renderer, RendererFree> sdl;
};

bool makeCanvas(int width, int height, Canvas& canvas, std::string& error) {
    canvas.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    canvas.sdl.reset(canvas.surface ? SDL_CreateSoftwareRenderer(canvas.surface.get()) : nullptr);
    if (canvas.sdl) return true;
    error = std::string("cannot make a picture to draw on: ") + SDL_GetError();
    return false;
}

}  // namespace

bool MapPreview::sheet(const std::vector<std::string>& maps, const std::string& png, std::string& error) {
    if (maps.empty()) {
        error = "no maps to draw";
        return false;
    }
    std::vector<eng::TmxMapData> data(maps.size());
    int cellW = 0, cellH = 0;
    for (size_t i = 0; i < maps.size(); ++i) {
        if (!readForDrawing(maps[i], data[i], error)) {
            error = maps[i] + ": " + error;
            return false;
        }
        if (data[i].pixelWidth() > kMaxSide || data[i].pixelHeight() > kMaxSide) {
            error = maps[i] + ": the map is larger than the " + std::to_string(kMaxSide) + " pixels per side drawn";
            return false;
        }
        cellW = std::max(cellW, data[i].pixelWidth() / kSheetShrink + 8);
        cellH = std::max(cellH, data[i].pixelHeight() / kSheetShrink + 8 + kCaptionHeight + kNoteHeight);
    }
    const std::string font = captionFont(maps.front());
    if (!eng::Files::exists(font)) {
        error = "no font for the captions at " + font + " (the maps are drawn from a content pack's tilesets)";
        return false;
    }
    const int columns = std::min<int>(kSheetColumns, static_cast<int>(maps.size()));
    const int rows = (static_cast<int>(maps.size()) + columns - 1) / columns;
    const int width = columns * cellW, height = rows * cellH;
    Canvas canvas;
    if (!makeCanvas(width, height, canvas, error)) return false;
    LogCollector log;
    bool saved = false;
    {
        eng::Renderer renderer(canvas.sdl.get());
        renderer.setViewport(1, height, eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
        renderer.beginFrame(eng::Color4{16, 16, 20, 255});
        // The font's pages are textures of this renderer: loaded after it, dropped before it goes.
        auto captions = std::make_unique<CaptionFont>();
        if (eng::BitmapFontReader::load(font, captions->data))
            for (const eng::BitmapFontPage& page : captions->data.pages)
                captions->pages.emplace_back(page.present ? eng::TextureCache::instance().addImage(page.file)
                                                          : nullptr);
        eng::ReleasePool::drain();
        if (!log.lines.empty()) {
            captions.reset();
            eng::TextureCache::instance().clear();
            return finished(log, false, png, error);
        }
        const float shrink = 1.0f / kSheetShrink;
        std::string undrawable;
        for (size_t i = 0; i < data.size() && log.lines.empty(); ++i) {
            const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            // Scene y grows upward: the first row is the top one. Each map hangs from its caption,
            // so a small map's caption stays next to it.
            const int mapTop = height - row * cellH - kCaptionHeight - kNoteHeight - 4;
            const eng::Transform place{shrink,
                                       0,
                                       0,
                                       shrink,
                                       static_cast<float>(column * cellW + 4),
                                       static_cast<float>(mapTop - data[i].pixelHeight() / kSheetShrink)};
            // The caption above the map, left-aligned: level and family, the landmarks below.
            const float left = static_cast<float>(column * cellW + 4);
            const float top = static_cast<float>(height - row * cellH - 2);
            caption(renderer, *captions, captionOf(maps[i], data[i]), left, top - kCaptionHeight, kCaptionHeight);
            caption(renderer, *captions, textProperty(data[i], "landmarks"), left, top - kCaptionHeight - kNoteHeight,
                    kNoteHeight);
            std::vector<std::pair<eng::TmxObject, bool>> actors;
            for (const eng::TmxObjectGroup& group : data[i].objectGroups)
                if (group.name == "gift" || group.name == "mission")
                    for (const eng::TmxObject& object : group.objects) actors.push_back({object, group.name == "gift"});
            eng::RefPtr<eng::TileMap> tiles(eng::TileMap::createWithData(std::move(data[i])));
            eng::ReleasePool::drain();
            if (!tiles) {
                // Out through the clean-up below: the cache's textures must go before their renderer.
                undrawable = maps[i];
                break;
            }
            tiles->draw(renderer, place);
            // Each mark a square of 4 sheet pixels on the actor's rectangle's middle.
            const float mark = 4.0f * kSheetShrink;
            for (const auto& [object, inGift] : actors)
                renderer.fillRect(eng::Rect(static_cast<float>(object.x + 16) - mark / 2,
                                            static_cast<float>(object.y + 16) - mark / 2, mark, mark),
                                  place, markOf(object, inGift));
            tiles = nullptr;
        }
        if (log.lines.empty() && undrawable.empty()) saved = renderer.saveFrame(png);
        captions.reset();
        eng::TextureCache::instance().clear();
        if (!undrawable.empty()) {
            error = undrawable + ": cannot draw the map";
            return false;
        }
    }
    return finished(log, saved, png, error);
}

bool MapPreview::render(const std::string& map, const std::string& png, std::string& error) {
    eng::TmxMapData data;
    if (!readForDrawing(map, data, error)) return false;
    const int width = data.pixelWidth(), height = data.pixelHeight();
    if (width > kMaxSide || height > kMaxSide) {
        error = "the map is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
                std::to_string(kMaxSide) + " per side a preview draws";
        return false;
    }
    Canvas canvas;
    if (!makeCanvas(width, height, canvas, error)) return false;
    LogCollector log;
    bool saved = false;
    {
        eng::Renderer renderer(canvas.sdl.get());
        renderer.setViewport(1, height, eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
        renderer.beginFrame(eng::Color4{0, 0, 0, 0});
        // The tile map asks the texture cache, which makes textures for the current renderer.
        eng::RefPtr<eng::TileMap> tiles(eng::TileMap::createWithData(std::move(data)));
        eng::ReleasePool::drain();
        if (tiles && log.lines.empty()) {
            tiles->draw(renderer, eng::Transform());
            saved = renderer.saveFrame(png);
        }
        tiles = nullptr;
        eng::TextureCache::instance().clear();
    }
    return finished(log, saved, png, error);
}

}  // namespace sklevels
