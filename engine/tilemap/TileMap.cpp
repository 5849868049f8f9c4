#include "engine/tilemap/TileMap.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Initialised.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/tilemap/TmxReader.h"

namespace eng {

TileMap* TileMap::create(const std::string& tmxFile) {
    TmxMapData data;
    const TmxReader::FileLoader content = [](const std::string& name) {
        return Files::readAll(name, TmxReader::kMaxFileBytes);
    };
    if (!TmxReader::load(tmxFile, data, content)) return nullptr;
    return createWithData(std::move(data));
}

TileMap* TileMap::createWithData(TmxMapData data) {
    TileMap* map = initialised(new TileMap());
    if (!map) return nullptr;
    map->data_ = std::move(data);
    for (const auto& ts : map->data_.tilesets) {
        map->textures_.emplace_back(
            ts.image.empty() ? nullptr : TextureCache::instance().addImage(ts.image, ts.transparentColor));
        // How many cells beyond its own a tile of this set can cover.
        int beyondX = std::max(0, ts.tileWidth + std::abs(ts.offsetX) - map->data_.tileWidth);
        int beyondY = std::max(0, ts.tileHeight + std::abs(ts.offsetY) - map->data_.tileHeight);
        map->extraColumns_ = std::max(map->extraColumns_, (beyondX + map->data_.tileWidth - 1) / map->data_.tileWidth);
        map->extraRows_ = std::max(map->extraRows_, (beyondY + map->data_.tileHeight - 1) / map->data_.tileHeight);
    }
    map->setAnchorPoint({0, 0});
    map->setContentSize({static_cast<float>(map->data_.pixelWidth()), static_cast<float>(map->data_.pixelHeight())});
    return map;
}

namespace {

// Chunks of about this many map pixels a side.
constexpr int kChunkPixels = 128;

}  // namespace

void TileMap::draw(Renderer& renderer, const Transform& world) {
    if (!cacheable(renderer, world)) {
        const DrawnFrom from{world, color(), displayedOpacity()};
        if (from == drawnFrom_ && renderer.drawKept(kept_)) return;
        drawnFrom_ = from;
        renderer.beginKeeping(kept_);
        drawTiles(renderer, world, visibleCells(renderer, world));
        renderer.endKeeping();
        return;
    }
    const int tw = data_.tileWidth, th = data_.tileHeight;
    if (!cache_)
        cache_ = std::make_unique<TileLayerCache>(data_.width, data_.height, tw, th, std::max(1, kChunkPixels / tw));
    cache_->draw(renderer, world, visibleCells(renderer, world),
                 [this](Renderer& r, const Transform& at, const TileRange& range) { drawTiles(r, at, range); });
}

TileRange TileMap::visibleCells(const Renderer& renderer, const Transform& world) const {
    // The screen's part of the map, in map pixels, as cells: columns left to right and rows from
    // the bottom; tiles reach up and right from their cell.
    const Rect view = world.inverse().applyRect(renderer.visibleRect());
    const int tw = data_.tileWidth, th = data_.tileHeight;
    auto clampTo = [](double v, int hi) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(hi))); };
    TileRange cells{clampTo(std::floor(view.minX() / tw) - extraColumns_, data_.width),
                    clampTo(std::floor(view.maxX() / tw), data_.width - 1),
                    clampTo(std::floor(view.minY() / th) - extraRows_, data_.height),
                    clampTo(std::floor(view.maxY() / th), data_.height - 1)};
    cells.c0 = std::max(cells.c0, 0);
    cells.r0 = std::max(cells.r0, 0);
    return cells;
}

bool TileMap::cacheable(const Renderer& renderer, const Transform& world) const {
    return renderer.cachesStillLayers() && extraColumns_ == 0 && extraRows_ == 0 && data_.tileWidth > 0 &&
           data_.tileHeight > 0 && world.a == 1 && world.b == 0 && world.c == 0 && world.d == 1 &&
           color() == Color3::white() && displayedOpacity() == 255;
}

void TileMap::drawTiles(Renderer& renderer, const Transform& world, const TileRange& cells) {
    findHiddenCells(cells);
    for (size_t i = 0; i < data_.layers.size(); ++i) {
        const TmxTileLayer& layer = data_.layers[i];
        if (layer.visible && layer.opacity > 0) drawLayer(renderer, world, layer, static_cast<int>(i), cells);
    }
}

bool TileMap::tileHides(uint32_t raw) {
    const uint32_t gid = raw & kTileGidMask;
    const TmxTileset* ts = data_.tilesetFor(gid);
    if (!ts || ts->columns <= 0 || ts->offsetX != 0 || ts->offsetY != 0) return false;
    const size_t index = static_cast<size_t>(ts - data_.tilesets.data());
    const Texture* texture = textures_[index].get();
    const bool diagonal = raw & kTileFlipDiagonal;
    if (!texture || (diagonal ? ts->tileHeight : ts->tileWidth) != data_.tileWidth ||
        (diagonal ? ts->tileWidth : ts->tileHeight) != data_.tileHeight)
        return false;
    // Worked out once a tile, again when the picture was read again at another size.
    TileCover& known = covers_[index];
    if (known.pictureWidth != texture->width()) {
        known.pictureWidth = texture->width();
        known.tiles.assign(static_cast<size_t>(std::max(ts->tileCount, 0)), -1);
    }
    const int id = static_cast<int>(gid - static_cast<uint32_t>(ts->firstGid));
    if (id < 0 || static_cast<size_t>(id) >= known.tiles.size()) return false;
    int8_t& hides = known.tiles[static_cast<size_t>(id)];
    if (hides < 0) {
        // Filtered, a drawn pixel mixes the texels around its sampling point, one texel beyond the
        // tile's own at its edge: all of them must be opaque for every pixel to come out opaque.
        const float px = texture->scale();
        const int x =
            static_cast<int>(px * static_cast<float>(ts->margin + (id % ts->columns) * (ts->tileWidth + ts->spacing)));
        const int y =
            static_cast<int>(px * static_cast<float>(ts->margin + (id / ts->columns) * (ts->tileHeight + ts->spacing)));
        const int w = static_cast<int>(px * static_cast<float>(ts->tileWidth));
        const int h = static_cast<int>(px * static_cast<float>(ts->tileHeight));
        hides = texture->opaqueIn(x - 1, y - 1, x + w + 1, y + h + 1) ? 1 : 0;
    }
    return hides == 1;
}

void TileMap::findHiddenCells(const TileRange& cells) {
    // A cell whose tile in some layer is opaque all over and exactly the cell's size shows that
    // tile and what is above it: the layers below are left out there, the same picture for less
    // drawing. Tiles reaching beyond their cells, and see-through layers or maps, hide nothing.
    hiddenBelow_.clear();
    hiddenColumns_ = cells.c1 - cells.c0 + 1;
    if (extraColumns_ > 0 || extraRows_ > 0 || displayedOpacity() < 255 || hiddenColumns_ <= 0 || cells.r1 < cells.r0)
        return;
    covers_.resize(data_.tilesets.size());
    hiddenBelow_.assign(static_cast<size_t>(hiddenColumns_) * static_cast<size_t>(cells.r1 - cells.r0 + 1), -1);
    for (int row = cells.r0; row <= cells.r1; ++row)
        for (int col = cells.c0; col <= cells.c1; ++col) {
            int8_t& below = hiddenBelow_[static_cast<size_t>(row - cells.r0) * static_cast<size_t>(hiddenColumns_) +
                                         static_cast<size_t>(col - cells.c0)];
            for (int i = static_cast<int>(data_.layers.size()) - 1; i > 0; --i) {
                const TmxTileLayer& layer = data_.layers[static_cast<size_t>(i)];
                if (!layer.visible || layer.opacity < 1 || col >= layer.width || row >= layer.height) continue;
                const uint32_t raw = layer.gidAt(col, layer.height - 1 - row);
                if ((raw & kTileGidMask) != 0 && tileHides(raw)) {
                    below = static_cast<int8_t>(std::min(i, 127));
                    break;
                }
            }
        }
}

void TileMap::drawLayer(Renderer& renderer, const Transform& world, const TmxTileLayer& layer, int layerIndex,
                        const TileRange& cells) {
    const int tw = data_.tileWidth, th = data_.tileHeight;
    // A layer may be smaller than the map.
    const int c0 = cells.c0, c1 = std::min(cells.c1, layer.width - 1);
    const int r0 = cells.r0, r1 = std::min(cells.r1, layer.height - 1);
    QuadStyle base{color(),
                   static_cast<uint8_t>(std::lround(displayedOpacity() * std::clamp(layer.opacity, 0.0f, 1.0f))), false,
                   false};
    const TmxTileset* cached = nullptr;
    size_t cachedIndex = 0;
    // Tiles larger than the grid overlap their neighbours: draw them in the map's render order, as
    // the editor does (rows from the top and columns from the left unless the map says otherwise).
    const bool up = data_.renderOrder.ends_with("-up");
    const bool left = data_.renderOrder.starts_with("left-");
    for (int i = 0; i <= r1 - r0; ++i) {
        const int row = up ? r0 + i : r1 - i;
        const int rowFromTop = layer.height - 1 - row;
        for (int j = 0; j <= c1 - c0; ++j) {
            const int col = left ? c1 - j : c0 + j;
            if (!hiddenBelow_.empty() &&
                hiddenBelow_[static_cast<size_t>(row - cells.r0) * static_cast<size_t>(hiddenColumns_) +
                             static_cast<size_t>(col - cells.c0)] > layerIndex)
                continue;
            const uint32_t raw = layer.gidAt(col, rowFromTop);
            const uint32_t gid = raw & kTileGidMask;
            if (gid == 0) continue;
            if (!cached || !cached->holds(gid)) {
                cached = data_.tilesetFor(gid);
                if (!cached) continue;
                cachedIndex = static_cast<size_t>(cached - data_.tilesets.data());
            }
            Texture* texture = textures_[cachedIndex].get();
            const TmxTileset& ts = *cached;
            if (!texture || ts.columns <= 0 || !ts.holds(gid)) continue;
            const int id = static_cast<int>(gid - static_cast<uint32_t>(ts.firstGid));
            // The map counts the tileset in its own pixels; a finer picture has more of them.
            const float px = texture->scale();
            Rect region(px * static_cast<float>(ts.margin + (id % ts.columns) * (ts.tileWidth + ts.spacing)),
                        px * static_cast<float>(ts.margin + (id / ts.columns) * (ts.tileHeight + ts.spacing)),
                        px * static_cast<float>(ts.tileWidth), px * static_cast<float>(ts.tileHeight));
            // The editor flips along the diagonal first, then horizontally and vertically. Drawing the
            // region as if stored turned clockwise and mirroring it vertically is that diagonal flip.
            const bool diagonal = raw & kTileFlipDiagonal;
            QuadStyle style = base;
            style.flipX = raw & kTileFlipHorizontal;
            style.flipY = static_cast<bool>(raw & kTileFlipVertical) != diagonal;
            float w = static_cast<float>(diagonal ? ts.tileHeight : ts.tileWidth);
            float h = static_cast<float>(diagonal ? ts.tileWidth : ts.tileHeight);
            Rect local(static_cast<float>(col * tw + ts.offsetX), static_cast<float>(row * th - ts.offsetY), w, h);
            renderer.drawTexture(texture, region, diagonal, local, world, style);
        }
    }
}

}  // namespace eng
