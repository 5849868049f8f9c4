#include "engine/atlas/SpriteFrameCache.h"

#include "engine/atlas/PlistAtlasReader.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/nodes/SceneServices.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::SpriteFrameCache() {
    // Frames hold textures, which go with the view.
    SceneServices::instance().addPurgeListener([this] { removeAll(); });
}

bool SpriteFrameCache::addAtlas(const std::string& plistFile) {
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
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(f.x, f.y, f.width, f.height), f.rotated,
                                                 Vec2(f.offsetX, f.offsetY), Size(f.sourceWidth, f.sourceHeight));
        addFrame(f.name, frame);
        for (const auto& alias : f.aliases) addFrame(alias, frame);
    }
    atlases_.insert(plistFile);
}

bool SpriteFrameCache::isAtlasLoaded(const std::string& plistFile) const { return atlases_.count(plistFile) != 0; }

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame) {
    ENG_REQUIRE(frame, "caching a null sprite frame");
    frames_[name] = frame;
    missingLogged_.erase(name);
}

SpriteFrame* SpriteFrameCache::frame(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    if (missingLogged_.insert(name).second) ENG_LOG("SPRITE FRAME NOT FOUND: %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    atlases_.clear();
    missingLogged_.clear();
}

}  // namespace eng
