#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Files.h"
#include "engine/base/HeldStream.h"
#include "engine/base/Log.h"
#include "engine/base/MadeAhead.h"
#include "engine/base/WorkQueue.h"
#include "engine/render/DeviceReset.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Four decode at once at most: the start's pictures are a handful.
constexpr int kMostWorkers = 4;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

struct Decoded {
    std::unique_ptr<SDL_Surface, FreeSurface> surface;
    std::string error;
};

}  // namespace

// A picture being decoded ahead, and where it was read from: a picture asked for after the pack
// (or its fine half) changed is loaded again from where it lives now.
struct TextureCache::Ahead {
    Ahead(std::string where, std::function<Decoded()> decode) : from(std::move(where)), decoded(std::move(decode)) {}
    std::string from;
    MadeAhead<Decoded> decoded;
};

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
    // Every texture lets go of its device copy before its renderer goes; remakeAll makes them on
    // the next one.
    deviceReset_ = DeviceReset::add([this] {
        if (Renderer* renderer = Renderer::current()) renderer->flush();
        for (auto& [key, texture] : textures_) texture->dropDeviceCopy();
    });
}

TextureCache::~TextureCache() {
    DeviceReset::remove(deviceReset_);
    clear();
    for (SDL_PixelFormat* format : heldFormats_) SDL_FreeFormat(format);
}

Texture* TextureCache::addImage(const std::string& file, int transparentColor) {
    const std::string key = transparentColor < 0 ? file : file + "#" + std::to_string(transparentColor);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    if (failed_.count(key)) return nullptr;
    Texture* texture = nullptr;
    auto ahead = ahead_.find(key);
    if (ahead != ahead_.end() && ahead->second->from == Files::fullPath(file)) {
        Decoded decoded = ahead->second->decoded.take();
        ahead_.erase(ahead);
        texture = Texture::createFromDecoded(decoded.surface.release(), decoded.error, file, transparentColor);
    } else {
        if (ahead != ahead_.end()) {
            ahead->second->decoded.drop();
            ahead_.erase(ahead);
        }
        texture = Texture::createFromFile(file, transparentColor);
    }
    if (!texture) {
        // The texture has said why, once.
        failed_.insert(key);
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

void TextureCache::decodeAhead(const std::vector<std::string>& files) {
    if (!workers_) {
        // SDL_image readies its PNG reader on first use, which must not happen on two threads at once.
        IMG_Init(IMG_INIT_PNG);
        // SDL keeps one record of each pixel format, shared by every surface in it, made the first
        // time a surface needs it under a lock of SDL's own. Made here, before the first job is
        // posted, every worker's surface finds its record made before the job (the queue's lock
        // orders them), and the record is never made again while the workers run (it is held).
        if (heldFormats_.empty())
            for (Uint32 format :
                 {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24,
                  SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_INDEX8})
                if (SDL_PixelFormat* held = SDL_AllocFormat(format)) heldFormats_.push_back(held);
        workers_ = std::make_unique<WorkQueue>(WorkQueue::threadsBeside(kMostWorkers));
    }
    for (const std::string& file : files) {
        if (textures_.count(file) || failed_.count(file) || ahead_.count(file)) continue;
        std::string error;
        SDL_RWops* stream = Texture::openPicture(file, error);
        // One that cannot be opened is left to addImage, to say so when it is asked for.
        if (!stream) continue;
        auto opened = std::make_shared<HeldStream>(stream);
        auto made = std::make_shared<Ahead>(Files::fullPath(file), [opened, file] {
            Decoded decoded;
            decoded.surface.reset(Texture::decodePicture(opened->take(), file, -1, decoded.error));
            return decoded;
        });
        ahead_[file] = made;
        workers_->post([made] { made->decoded.makeOnWorker(); });
    }
}

std::vector<std::string> TextureCache::decodingAhead() const {
    std::vector<std::string> files;
    for (const auto& [file, ahead] : ahead_) files.push_back(file);
    return files;
}

int TextureCache::removeUnused() {
    // Quads gathered this frame may still name one.
    if (Renderer* renderer = Renderer::current()) renderer->flush();
    const size_t before = textures_.size();
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
    return static_cast<int>(before - textures_.size());
}

int TextureCache::remakeAll() {
    const int failed = reloadAll();
    ENG_LOG("textures made again after a lost GL context: %zu, %d of them could not be", textures_.size(), failed);
    return failed;
}

int TextureCache::reloadAll() {
    // Quads gathered for the old handles go first.
    if (Renderer* renderer = Renderer::current()) renderer->flush();
    for (auto& [key, texture] : textures_) texture->dropDeviceCopy();
    failed_.clear();
    int failed = 0;
    for (auto& [key, texture] : textures_)
        if (!texture->remakeFromFile()) ++failed;
    return failed;
}

void TextureCache::clear() {
    for (auto& [file, ahead] : ahead_) ahead->decoded.drop();
    ahead_.clear();
    textures_.clear();
    failed_.clear();
}

long long TextureCache::bytesHeld() const {
    long long bytes = 0;
    for (const auto& [name, texture] : textures_)
        if (texture) bytes += 4LL * texture->width() * texture->height();
    return bytes;
}

}  // namespace eng
