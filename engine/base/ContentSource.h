#pragma once
// The content pack every picture, sound, music, map, atlas and font is read from: a folder, or a
// zip archive holding the same tree (the way an app package holds its assets). Readers open an
// SDL_RWops on an entry by its name in the pack ("resources/texture/npcs.plist"), so the decoders
// (SDL_image, SDL_mixer, the text readers) never see which kind of pack it is. Choosing another
// pack (a sharper one for a large screen, say) is opening another folder or archive here.
#include <SDL2/SDL_rwops.h>

#include <string>

namespace eng {

class ContentSource {
public:
    ContentSource();
    ~ContentSource();
    ContentSource(const ContentSource&) = delete;
    ContentSource& operator=(const ContentSource&) = delete;

    // A path ending in ".zip" is opened as an archive (its table of contents is read now); any
    // other path is a folder, read as entries are opened. On failure the source is left as it
    // was and error holds one line saying why.
    [[nodiscard]] bool open(const std::string& path, std::string& error);
    // Every entry missing from now on: for a pack that was asked for and could not be opened.
    void openNothing(const std::string& path);

    const std::string& path() const { return path_; }

    // A new stream on the entry, read-only, owned by the caller (SDL_RWclose, or a loader that
    // frees its source); null when the pack has no such entry. Names starting with '/' are files
    // on disk, outside any pack.
    SDL_RWops* openEntry(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Where an entry lives, for messages: the pack's path and the name.
    std::string describe(const std::string& name) const;

private:
    void releaseMount();

    std::string path_ = "content";
    std::string mount_;  // where the archive sits in PhysicsFS's tree; empty for a folder
    bool broken_ = false;
};

}  // namespace eng
