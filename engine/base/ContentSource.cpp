#include "engine/base/ContentSource.h"

#include <SDL2/SDL.h>
#if SKARNOX_WITH_PHYSFS
#include <physfs.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/ZipCheck.h"

namespace eng {
namespace {

bool endsWithZip(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(SDL_tolower(c));
    return tail == ".zip";
}

// A name in the pack with "." and ".." worked out (archives refuse them, and a folder must not take
// them as the file system does). Nothing above the pack's top.
bool archiveName(const std::string& name, std::string& out) {
    // "a/./b/../c.png" gives "a/c.png"; "../x" fails at once, and "a/.." fails at the end because
    // nothing is left.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    out.clear();
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return !out.empty();
}

// A file of a folder pack, or one on disk, as a stream. Regular files only: a FIFO or a device
// where an entry should be would block the open, or stream for ever, and hang the game.
SDL_RWops* openRegularFile(const std::string& path) {
#if defined(__ANDROID__)
    // Relative names are the app package's assets there, which only SDL reaches.
    return SDL_RWFromFile(path.c_str(), "rb");
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SDL_SetError("Couldn't open %s: %s", path.c_str(), std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SDL_SetError("%s is not a regular file", path.c_str());
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        SDL_SetError("Couldn't open %s: %s", path.c_str(), std::strerror(errno));
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    if (!rw) std::fclose(file);
    return rw;
#endif
}

#if SKARNOX_WITH_PHYSFS
const char* physfsError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

bool ensurePhysfs(std::string& error) {
    if (PHYSFS_isInit()) return true;
    if (PHYSFS_init(nullptr)) return true;
    // A browser page has no program file for PhysicsFS to find its base folder from; we never read
    // the base folder, so a name at the top does.
    if (PHYSFS_init("/skarnox")) return true;
    error = std::string("the archive reader cannot start (") + physfsError() + ")";
    return false;
}

// Archives whose streams were still open when another pack replaced them (music streams from its
// file while it plays); they are let go once nothing reads from them.
std::vector<std::string>& retiredArchives() {
    static std::vector<std::string> archives;
    return archives;
}

void unmountRetired() {
    // PhysicsFS refuses to unmount an archive with open files, so those stay listed for the next
    // attempt.
    std::erase_if(retiredArchives(), [](const std::string& path) { return PHYSFS_unmount(path.c_str()) != 0; });
}

// SDL_RWops over one PhysicsFS file: what lets SDL_image and SDL_mixer decode an archive entry.
PHYSFS_File* fileOf(SDL_RWops* rw) { return static_cast<PHYSFS_File*>(rw->hidden.unknown.data1); }

Sint64 rwSize(SDL_RWops* rw) { return PHYSFS_fileLength(fileOf(rw)); }

Sint64 rwSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    PHYSFS_File* file = fileOf(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = PHYSFS_tell(file);
    else if (whence == RW_SEEK_END)
        base = PHYSFS_fileLength(file);
    Sint64 target = base + offset;
    if (base < 0 || target < 0 || !PHYSFS_seek(file, static_cast<PHYSFS_uint64>(target))) {
        return SDL_SetError("cannot seek in the archive entry (%s)", physfsError());
    }
    return target;
}

size_t rwRead(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum) {
    if (size == 0 || maxnum == 0) return 0;
    PHYSFS_sint64 got = PHYSFS_readBytes(fileOf(rw), ptr, static_cast<PHYSFS_uint64>(size) * maxnum);
    if (got < 0) {
        SDL_SetError("cannot read the archive entry (%s)", physfsError());
        return 0;
    }
    // SDL counts whole objects, not bytes: 10 bytes read at size 4 return 2.
    return static_cast<size_t>(got) / size;
}

size_t rwWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("the content pack is read-only");
    return 0;
}

// The wrapper is freed even when PhysicsFS reports a failed close, so it must not be used again
// either way.
int rwClose(SDL_RWops* rw) {
    int ok = PHYSFS_close(fileOf(rw));
    SDL_FreeRW(rw);
    return ok ? 0 : -1;
}

SDL_RWops* wrap(PHYSFS_File* file) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        PHYSFS_close(file);
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = rwSize;
    rw->seek = rwSeek;
    rw->read = rwRead;
    rw->write = rwWrite;
    rw->close = rwClose;
    rw->hidden.unknown.data1 = file;
    return rw;
}
#endif

}  // namespace

ContentSource::ContentSource() = default;

ContentSource::~ContentSource() { releaseMount(); }

bool ContentSource::open(const std::string& path, std::string& error) {
    std::string cleaned = path;
    while (cleaned.size() > 1 && cleaned.back() == '/') cleaned.pop_back();
    if (!endsWithZip(cleaned)) {
        releaseMount();
        path_ = cleaned;
        broken_ = false;
        return true;
    }
#if SKARNOX_WITH_PHYSFS
    if (!ensurePhysfs(error)) return false;
    if (!mount_.empty() && cleaned == path_) return true;
    // An archive still mounted (retired, with a stream open) is taken back where it sits.
    std::string mount;
    if (const char* at = PHYSFS_getMountPoint(cleaned.c_str())) {
        mount = at;
        std::erase(retiredArchives(), cleaned);
    } else {
        std::string why;
        if (!ZipCheck::verify(cleaned, why)) {
            error = "content archive '" + cleaned + "' cannot be opened (" + why + ")";
            return false;
        }
        static int lastMount = 0;
        mount = "/pack" + std::to_string(++lastMount) + "/";
        if (!PHYSFS_mount(cleaned.c_str(), mount.c_str(), 1)) {
            error = "content archive '" + cleaned + "' cannot be opened (" + physfsError() + ")";
            return false;
        }
    }
    releaseMount();
    path_ = cleaned;
    mount_ = mount.back() == '/' ? mount : mount + "/";
    broken_ = false;
    return true;
#else
    // An app whose content comes from its package's assets is built without the archive reader.
    error = "content archive '" + cleaned + "' cannot be opened (this build reads content folders only)";
    return false;
#endif
}

void ContentSource::openNothing(const std::string& path) {
    releaseMount();
    path_ = path;
    broken_ = true;
}

void ContentSource::releaseMount() {
    if (mount_.empty()) return;
#if SKARNOX_WITH_PHYSFS
    if (!PHYSFS_unmount(path_.c_str())) retiredArchives().push_back(path_);
    unmountRetired();
#endif
    mount_.clear();
}

SDL_RWops* ContentSource::openEntry(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return openRegularFile(name);
    if (broken_ || name.empty()) {
        SDL_SetError("no content pack at '%s'", path_.c_str());
        return nullptr;
    }
    // Folders as archives: nothing above the pack's top is an entry.
    std::string entry;
    if (!archiveName(name, entry)) {
        SDL_SetError("'%s' names nothing inside the pack", name.c_str());
        return nullptr;
    }
    if (mount_.empty()) return openRegularFile(path_ + "/" + entry);
#if SKARNOX_WITH_PHYSFS
    PHYSFS_File* file = PHYSFS_openRead((mount_ + entry).c_str());
    if (!file) {
        SDL_SetError("no entry %s in %s (%s)", entry.c_str(), path_.c_str(), physfsError());
        return nullptr;
    }
    return wrap(file);
#else
    return nullptr;
#endif
}

bool ContentSource::exists(const std::string& name) const {
#if SKARNOX_WITH_PHYSFS
    if (!mount_.empty() && !(name.empty() || name[0] == '/')) {
        std::string entry;
        PHYSFS_Stat st{};
        return !broken_ && archiveName(name, entry) && PHYSFS_stat((mount_ + entry).c_str(), &st) &&
               st.filetype == PHYSFS_FILETYPE_REGULAR;
    }
#endif
    SDL_RWops* rw = openEntry(name);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::string ContentSource::describe(const std::string& name) const {
    if (name.empty() || name[0] == '/') return name;
    return path_ + "/" + name;
}

}  // namespace eng
