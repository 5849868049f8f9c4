#pragma once
// Atlas frames by name. Atlases are loaded from sprite-sheet property lists; their texture is the
// picture the list names, beside the list. Asking for a name no atlas has gives null, the frame
// that draws nothing, and one log line per name. When the pack in use changes (PackSwitch) every
// frame is given the new pack's numbers in place, by name.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

struct AtlasData;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads every frame of an atlas; a list loaded before is not read again. False (logged) when
    // the list or its picture cannot be read.
    [[nodiscard]] bool addAtlas(const std::string& plistFile);
    // Frames of an atlas already read, on a texture already loaded.
    void addAtlas(const AtlasData& atlas, Texture* texture, const std::string& plistFile);
    bool isAtlasLoaded(const std::string& plistFile) const;

    // A frame of a whole picture file, made once per file; after a pack switch it covers the
    // picture of the pack in use. Null (logged by the texture cache) when the file cannot be loaded.
    SpriteFrame* pictureFrame(const std::string& file);

    void addFrame(const std::string& name, SpriteFrame* frame);
    // The frame, or null (logged once per name).
    SpriteFrame* frame(const std::string& name);
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t size() const { return frames_.size(); }

    void removeAll();

private:
    SpriteFrameCache();
    // After a pack switch: every frame takes its numbers from its atlas in the pack in use now.
    void reread();

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> atlases_;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> pictures_;
    std::unordered_set<std::string> missingLogged_;
};

}  // namespace eng
