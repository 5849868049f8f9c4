#pragma once
// Textures by file name, loaded once. The director empties it when its view goes away.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

struct SDL_PixelFormat;

namespace eng {

class WorkQueue;

class TextureCache {
public:
    static TextureCache& instance();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture, loading it on first use; null when the file cannot be loaded (logged
    // once per name, so a missing picture asked for every frame does not flood the log). With a
    // transparent colour (0xRRGGBB) the picture is a texture of its own, that colour left out.
    [[nodiscard]] Texture* addImage(const std::string& file, int transparentColor = -1);
    // Starts decoding pictures on worker threads while the caller goes on: the addImage of one
    // then only uploads it, waiting for its decode if a worker has it in hand, decoding it there
    // and then if none has begun. What cannot be loaded is logged by that addImage, as it would
    // be without this, so the log reads the same whichever thread was quicker.
    void decodeAhead(const std::vector<std::string>& files);
    // Pictures decodeAhead was given that no addImage has taken yet.
    std::vector<std::string> decodingAhead() const;
    // Forgets every texture, and every picture decoded ahead (waiting for the ones in hand).
    void clear();
    // After the GL context was lost: every cached texture is made again from its file, in place,
    // so the sprites, fonts and maps holding them draw as before. Returns how many could not be
    // (each logged as its loading does); those draw nothing.
    int remakeAll();
    // After the pack in use changed (PackSwitch): every cached texture is read again, in place,
    // from where its name leads now, and names that could not be loaded before are tried again.
    // Returns how many could not be (each logged as its loading does); those draw nothing.
    int reloadAll();
    size_t size() const { return textures_.size(); }
    // Forgets the textures nothing but the cache holds (pictures of screens not on show), which
    // are loaded again when next asked for; returns how many went. For a phone short of memory.
    int removeUnused();
    // The pixels of every cached texture, in bytes at four a pixel: what the renderer holds for
    // them (in our heap with the software renderer, in the GL driver's otherwise).
    long long bytesHeld() const;

private:
    struct Ahead;

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> failed_;
    std::unordered_map<std::string, std::shared_ptr<Ahead>> ahead_;
    // Made by the first decodeAhead; clear() waits for the pictures its threads have in hand.
    std::unique_ptr<WorkQueue> workers_;
    // SDL's shared records of the pixel formats a decoded picture comes in, made on this thread
    // before any worker decodes and held for the cache's life (see decodeAhead).
    std::vector<SDL_PixelFormat*> heldFormats_;
    // Its entry in DeviceReset.
    int deviceReset_ = 0;
};

}  // namespace eng
