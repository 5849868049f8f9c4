/*
 * Maps names to sprite frames cut from atlas pictures, and keeps frames of whole pictures in a
 * second map keyed by file. Loading goes from the list to its picture to the frames, and the
 * list's name is recorded last; a pack switch walks those recorded names to read the lists again.
 * Lookups hand out raw pointers while the maps hold the references, so emptying the cache can free
 * a frame its user has not retained.
 */
#include "engine/atlas/SpriteFrameCache.h"

#include "engine/atlas/PlistAtlasReader.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/nodes/SceneServices.h"
#include "engine/render/PackSwitch.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::SpriteFrameCache() {
    // Frames hold textures, which go with the view.
    SceneServices::instance().addPurgeListener([this] { removeAll(); });
    PackSwitch::add([this] { reread(); });
}

SpriteFrame* SpriteFrameCache::pictureFrame(const std::string& file) {
    // Only successes are stored, so a file that failed to load is tried again at the next call.
    if (auto it = pictures_.find(file); it != pictures_.end()) return it->second.get();
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    SpriteFrame* frame = SpriteFrame::create(
        texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
    pictures_[file] = frame;
    return frame;
}

void SpriteFrameCache::reread() {
    for (auto& [file, frame] : pictures_) {
        Texture* texture = frame->texture();
        // The frame keeps its texture object and only the size is asked for again, so the texture
        // must already have the new pack's dimensions when this runs.
        const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        frame->reshape(texture, whole, false, {0, 0}, whole.size);
    }
    for (const std::string& plistFile : atlases_) {
        AtlasData atlas;
        std::string picture;
        Texture* texture = nullptr;
        if (PlistAtlasReader::load(plistFile, atlas) && Files::nameFrom(plistFile, atlas.textureFile, picture))
            texture = TextureCache::instance().addImage(picture);
        if (!texture) {
            // Its frames keep numbers that no longer fit their picture: they draw nothing rather
            // than a wrong part of it.
            ENG_LOG("ATLAS %s: cannot be read again from the pack in use now", plistFile.c_str());
            for (const auto& f : atlas.frames)
                if (auto it = frames_.find(f.name); it != frames_.end())
                    it->second->reshape(nullptr, {}, false, {}, {});
            continue;
        }
        for (const auto& f : atlas.frames) {
            const Rect rect(f.x, f.y, f.width, f.height);
            const Vec2 offset(f.offsetX, f.offsetY);
            const Size original(f.sourceWidth, f.sourceHeight);
            // Changing the existing object, rather than replacing it in the map, lets everyone who
            // holds the frame see the new numbers. A name the cache does not have yet gets a frame
            // of its own.
            auto reshape = [&](const std::string& name) {
                auto it = frames_.find(name);
                if (it == frames_.end()) {
                    addFrame(name, SpriteFrame::create(texture, rect, f.rotated, offset, original));
                } else {
                    it->second->reshape(texture, rect, f.rotated, offset, original);
                }
            };
            reshape(f.name);
            for (const auto& alias : f.aliases) reshape(alias);
        }
    }
}

bool SpriteFrameCache::addAtlas(const std::string& plistFile) {
    // A list counts as loaded only after its picture did too: each failure below returns before
    // anything is cached, so a later call starts afresh.
    if (isAtlasLoaded(plistFile)) return true;
    AtlasData atlas;
    if (!PlistAtlasReader::load(plistFile, atlas)) return false;
    std::string picture;
    if (!Files::nameFrom(plistFile, atlas.textureFile, picture)) {
        ENG_LOG("ATLAS %s: picture %s lies outside the content pack", plistFile.c_str(), atlas.textureFile.c_str());
        return false;
    }
    Texture* texture = TextureCache::instance().addImage(picture);
    if (!texture) {
        ENG_LOG("ATLAS %s: picture %s cannot be loaded", plistFile.c_str(), picture.c_str());
        return false;
    }
    addAtlas(atlas, texture, plistFile);
    return true;
}

void SpriteFrameCache::addAtlas(const AtlasData& atlas, Texture* texture, const std::string& plistFile) {
    for (const auto& f : atlas.frames) {
        // One frame object serves the entry's name and its aliases: an entry with two aliases puts
        // three keys in the map, all pointing to the same frame.
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(f.x, f.y, f.width, f.height), f.rotated,
                                                 Vec2(f.offsetX, f.offsetY), Size(f.sourceWidth, f.sourceHeight));
        addFrame(f.name, frame);
        for (const auto& alias : f.aliases) addFrame(alias, frame);
    }
    // reread() loads the list again by this name, so a caller that brings its own atlas data must
    // still pass a name that can be read.
    atlases_.insert(plistFile);
}

bool SpriteFrameCache::isAtlasLoaded(const std::string& plistFile) const { return atlases_.count(plistFile) != 0; }

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame) {
    ENG_REQUIRE(frame, "caching a null sprite frame");
    // A name already present is taken over by the new frame, and the cache lets go of the old one.
    frames_[name] = frame;
    missingLogged_.erase(name);
}

SpriteFrame* SpriteFrameCache::frame(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    // insert() reports true only when the name was not in the set, so a sprite asking at every
    // draw logs once.
    if (missingLogged_.insert(name).second) ENG_LOG("SPRITE FRAME NOT FOUND: %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    // The list names must go together with the frames: if they stayed, addAtlas() would return
    // true for an atlas whose frames are gone.
    atlases_.clear();
    pictures_.clear();
    missingLogged_.clear();
}

}  // namespace eng
