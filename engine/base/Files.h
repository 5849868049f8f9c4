#pragma once
// Where content comes from. The game opens files by their names in the content pack
// ("resources/texture/npcs.plist"); the engine reads them from one process-wide content source,
// a folder or a zip archive (engine/base/ContentSource.h).
#include <SDL2/SDL_rwops.h>

#include <optional>
#include <string>

namespace eng {

class Files {
public:
    // The pack to read from, a folder or a ".zip". On failure the pack in use stays and error
    // holds one line saying why.
    [[nodiscard]] static bool openContent(const std::string& pack, std::string& error);
    // As openContent, for callers that know the pack is there; one that cannot be opened is
    // logged and leaves every entry missing.
    static void setContentRoot(const std::string& pack);
    static const std::string& contentRoot();

    // The entry as a stream, owned by the caller; null when it is missing (SDL_GetError says why).
    // Names are taken inside the fine pack while that is in use and holds them.
    static SDL_RWops* open(const std::string& name);
    // Where a name lives, for messages: absolute names as they are, others inside the pack.
    static std::string fullPath(const std::string& name);

    // The fine pack: the folder kFinePack of the content root, in the same layout, with the
    // pictures and fonts drawn kFineScale times as fine (same names, same sizes in design units).
    // The engine uses it on screens at least kFineScreenHeight pixels tall.
    static constexpr const char* kFinePack = "x2";
    static constexpr float kFineScale = 2;
    static constexpr int kFineScreenHeight = 960;
    static void useFinePack(bool on);
    // Back to a fresh process: no content pack open, standard pictures.
    static void resetForNewRun();
    static bool usingFinePack();
    // Pixels per design unit of the picture a name opens: kFineScale when it comes from the fine
    // pack, else 1.
    static float pixelScale(const std::string& name);
    static bool exists(const std::string& name);

    // Whole file as bytes; nothing when it cannot be read. Files larger than maxBytes are refused
    // so a bad name can never make us allocate without bound.
    static std::optional<std::string> readAll(const std::string& name, size_t maxBytes = 256u << 20);

    // The folder part of a name ("a/b/c.tmx" -> "a/b/"), used to resolve names relative to a file.
    static std::string folderOf(const std::string& name);
    // The name a content file gives for another (a map's tileset, a tileset's picture, an atlas's
    // sheet, a font's page), taken from the giving file's folder with "." and ".." worked out.
    // False when it would leave the pack: an absolute name, or ".." climbing above the pack's top
    // (above the disk's root for a file read by an absolute name). A pack may not point at files
    // outside it, whatever the process could read there. An empty given name stays empty.
    [[nodiscard]] static bool nameFrom(const std::string& file, const std::string& given, std::string& name);
};

}  // namespace eng
