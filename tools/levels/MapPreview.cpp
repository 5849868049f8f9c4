#include "MapPreview.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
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

}  // namespace

bool MapPreview::render(const std::string& map, const std::string& png, std::string& error) {
    eng::TmxMapData data;
    std::vector<std::string> reports;
    // The engine takes relative picture names inside its content folder; a designer means the
    // folder they are in.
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
    const int width = data.pixelWidth(), height = data.pixelHeight();
    if (width > kMaxSide || height > kMaxSide) {
        error = "the map is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
                std::to_string(kMaxSide) + " per side a preview draws";
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    std::unique_ptr<SDL_Renderer, RendererFree> sdl(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!sdl) {
        error = std::string("cannot make a picture to draw on: ") + SDL_GetError();
        return false;
    }
    LogCollector log;
    bool saved = false;
    {
        eng::Renderer renderer(sdl.get());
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

}  // namespace sklevels
