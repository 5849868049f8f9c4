/*
 * Resolves content names against one process-wide source and turns entries into streams, strings
 * or paths for messages. A lookup first tries the name under the fine pack's folder, when that is
 * switched on, and falls back to the plain name. The source and the switch are function-local
 * statics, built on first use, so a pack has to be opened before lookups inside it can succeed.
 */
#include "engine/base/Files.h"

#include <SDL2/SDL.h>

#include "engine/base/ContentSource.h"
#include "engine/base/Log.h"

#include <vector>

namespace eng {
namespace {

ContentSource& content() {
    static ContentSource source;
    return source;
}

bool& fine() {
    static bool on = false;
    return on;
}

// The name's entry in the fine pack when that is in use and holds it; empty otherwise.
std::string fineEntry(const std::string& name) {
    if (!fine() || name.empty() || name[0] == '/') return {};
    std::string entry = std::string(Files::kFinePack) + "/" + name;
    return content().exists(entry) ? entry : std::string();
}

// The entry a name opens: its fine version when there is one to use, else the name itself.
std::string inPack(const std::string& name) {
    std::string entry = fineEntry(name);
    return entry.empty() ? name : entry;
}

}  // namespace

bool Files::openContent(const std::string& pack, std::string& error) { return content().open(pack, error); }

void Files::setContentRoot(const std::string& pack) {
    std::string error;
    if (content().open(pack, error)) return;
    ENG_LOG("%s", error.c_str());
    content().openNothing(pack);
}

const std::string& Files::contentRoot() { return content().path(); }

SDL_RWops* Files::open(const std::string& name) { return content().openEntry(inPack(name)); }

std::string Files::fullPath(const std::string& name) { return content().describe(inPack(name)); }

bool Files::exists(const std::string& name) { return content().exists(inPack(name)); }

void Files::useFinePack(bool on) { fine() = on; }

void Files::resetForNewRun() {
    content().openNothing({});
    fine() = false;
}
bool Files::usingFinePack() { return fine(); }

// Uses the same lookup as open(), so the scale matches the picture that open() picks: a name
// missing from the fine pack gives 1 even while that pack is in use.
float Files::pixelScale(const std::string& name) { return fineEntry(name).empty() ? 1.0f : kFineScale; }

std::optional<std::string> Files::readAll(const std::string& name, size_t maxBytes) {
    SDL_RWops* rw = open(name);
    if (!rw) return std::nullopt;
    Sint64 size = SDL_RWsize(rw);
    std::optional<std::string> data;
    if (size >= 0 && static_cast<uint64_t>(size) <= maxBytes) {
        data.emplace(static_cast<size_t>(size), '\0');
        // Read as one block of size bytes, so a short read returns 0 and drops the result. An
        // empty file skips the read and gives an empty string, not a failure.
        if (size > 0 && SDL_RWread(rw, data->data(), static_cast<size_t>(size), 1) != 1) data.reset();
    }
    SDL_RWclose(rw);
    return data;
}

std::string Files::folderOf(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// From "maps/town/a.tmx", "../tiles/b.tsx" joins to "maps/town/../tiles/b.tsx"; ".." pops "town",
// leaving "maps/tiles/b.tsx". The output is cleared before the inputs are read, so it must be a
// separate string.
bool Files::nameFrom(const std::string& file, const std::string& given, std::string& name) {
    name.clear();
    if (given.empty()) return true;
    if (given[0] == '/') return false;
    const std::string whole = folderOf(file) + given;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t slash = whole.find('/', start);
        if (slash == std::string::npos) slash = whole.size();
        std::string part = whole.substr(start, slash - start);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    // Splitting dropped the leading slash as an empty part; an absolute file needs it back.
    if (!file.empty() && file[0] == '/') name.push_back('/');
    for (const std::string& part : parts) {
        if (!name.empty() && name.back() != '/') name.push_back('/');
        name.append(part);
    }
    return true;
}

}  // namespace eng
