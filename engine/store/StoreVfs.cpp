/*
 * Puts a second file layer in front of SQLite's default one and forwards every call to it,
 * counting syncs and failures on the way. The first StoreVfs::name() builds and registers that
 * layer. SQLite then opens files through vfsOpen, which lets the base layer open the real file and
 * puts the watchedMethods table on the one SQLite holds. Later reads, writes and locks therefore
 * arrive at the file* functions, which look up the real file and pass the call on. The two
 * counters are shared by all open files.
 */
#include "engine/store/StoreVfs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>

namespace eng {
namespace {

// Atomic because connections on different threads may run the file methods at once. Nothing here
// sets the counts back, so to judge one operation a caller compares the count before and after it.
std::atomic<unsigned long> failureCount{0};
std::atomic<unsigned long> syncCount{0};
// Set in registered() before the wrapper is handed to SQLite, so the vfs functions can use it
// without a null check.
sqlite3_vfs* base = nullptr;

// The file SQLite sees, and behind it, in the same allocation, the one the base layer opened.
struct WatchedFile {
    // Must stay the first member: SQLite passes a sqlite3_file* back, and realOf() casts it to the
    // whole WatchedFile.
    sqlite3_file file;
    // Points into the block SQLite allocated for this file, so it is not freed on its own.
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }
const sqlite3_io_methods& realMethods(sqlite3_file* file) { return *realOf(file)->pMethods; }

// Returns the code unchanged, so SQLite still reacts to the error itself. Any code but SQLITE_OK
// counts, a full disk on a write included.
int counted(int rc) {
    if (rc != SQLITE_OK) ++failureCount;
    return rc;
}

int fileClose(sqlite3_file* f) { return realMethods(f).xClose(realOf(f)); }
int fileRead(sqlite3_file* f, void* to, int amount, sqlite3_int64 at) {
    const int rc = realMethods(f).xRead(realOf(f), to, amount, at);
    // Reading past the end is how SQLite learns where a file ends: no failure.
    return rc == SQLITE_IOERR_SHORT_READ ? rc : counted(rc);
}
int fileWrite(sqlite3_file* f, const void* from, int amount, sqlite3_int64 at) {
    return counted(realMethods(f).xWrite(realOf(f), from, amount, at));
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return counted(realMethods(f).xTruncate(realOf(f), size)); }
int fileSync(sqlite3_file* f, int flags) {
    // Counted before the call, so a sync that fails shows up in both counters.
    ++syncCount;
    return counted(realMethods(f).xSync(realOf(f), flags));
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return counted(realMethods(f).xFileSize(realOf(f), size)); }
// A lock held by another connection comes back as SQLITE_BUSY, which is ordinary contention and no
// disk failure, so lock results bypass counted().
int fileLock(sqlite3_file* f, int level) { return realMethods(f).xLock(realOf(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return realMethods(f).xUnlock(realOf(f), level); }
int fileCheckLock(sqlite3_file* f, int* out) { return realMethods(f).xCheckReservedLock(realOf(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return realMethods(f).xFileControl(realOf(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return realMethods(f).xSectorSize(realOf(f)); }
int fileDevice(sqlite3_file* f) { return realMethods(f).xDeviceCharacteristics(realOf(f)); }
int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // watchedMethods claims version 3 whatever the real file offers. A version 1 method table ends
    // before xShmMap, so the version has to be tested before that field is read.
    if (realMethods(f).iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return realMethods(f).xShmMap(realOf(f), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realMethods(f).iVersion < 2 ? SQLITE_IOERR_SHMLOCK : realMethods(f).xShmLock(realOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    if (realMethods(f).iVersion >= 2) realMethods(f).xShmBarrier(realOf(f));
}
int fileShmUnmap(sqlite3_file* f, int remove) {
    // With version 1 methods nothing was ever mapped, so there is nothing to undo and success is
    // the right answer.
    return realMethods(f).iVersion < 2 ? SQLITE_OK : realMethods(f).xShmUnmap(realOf(f), remove);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 at, int amount, void** out) {
    // A null page with SQLITE_OK is how xFetch says that no mapping is available; SQLite then
    // reads the page through xRead.
    if (realMethods(f).iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return realMethods(f).xFetch(realOf(f), at, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* page) {
    return realMethods(f).iVersion < 3 ? SQLITE_OK : realMethods(f).xUnfetch(realOf(f), at, page);
}

// Filled by position, so the order must follow the fields of sqlite3_io_methods. One constant
// table serves all files; what differs per file is reached through WatchedFile::real.
const sqlite3_io_methods watchedMethods = {
    3,           fileClose,      fileRead,      fileWrite,   fileTruncate,   fileSync,   fileSize,
    fileLock,    fileUnlock,     fileCheckLock, fileControl, fileSectorSize, fileDevice, fileShmMap,
    fileShmLock, fileShmBarrier, fileShmUnmap,  fileFetch,   fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    // watched + 1 is the first byte after the struct, where the size given in szOsFile leaves room
    // for the base layer's own file object.
    watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
    // Cleared so that the test after xOpen sees only what the base layer set.
    watched->real->pMethods = nullptr;
    // SQLite calls xClose only on a file whose pMethods is set, so the early return below leaves
    // it nothing to close.
    file->pMethods = nullptr;
    struct stat status {};
    const int kept = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL;
    // Temporary files may come with a null name and are not checked. A file that does not exist
    // yet fails stat() and goes on to be created; a symbolic link is judged by its target.
    if (name && (flags & kept) && ::stat(name, &status) == 0 && !S_ISREG(status.st_mode)) return SQLITE_CANTOPEN;
    const int rc = base->xOpen(base, name, watched->real, flags, outFlags);
    // Tests the real file's methods and not rc: if a failed open still set them, SQLite must call
    // xClose, and that has to reach the real file.
    if (watched->real->pMethods) file->pMethods = &watchedMethods;
    return rc;
}

// Everything else is the base layer's own.
int vfsDelete(sqlite3_vfs*, const char* name, int sync) { return base->xDelete(base, name, sync); }
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return base->xAccess(base, name, flags, out); }
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return base->xFullPathname(base, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return base->xDlOpen(base, name); }
void vfsDlError(sqlite3_vfs*, int size, char* out) { base->xDlError(base, size, out); }
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return base->xDlSym(base, handle, symbol); }
void vfsDlClose(sqlite3_vfs*, void* handle) { base->xDlClose(base, handle); }
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return base->xRandomness(base, size, out); }
int vfsSleep(sqlite3_vfs*, int microseconds) { return base->xSleep(base, microseconds); }
int vfsCurrentTime(sqlite3_vfs*, double* now) { return base->xCurrentTime(base, now); }
int vfsGetLastError(sqlite3_vfs*, int size, char* out) { return base->xGetLastError(base, size, out); }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) { return base->xCurrentTimeInt64(base, now); }

// Both statics are initialised once, in this order, even when several threads arrive together. The
// vfs object is static because SQLite keeps the pointer after registration. A failed registration
// is remembered and gives null from then on.
sqlite3_vfs* registered() {
    static sqlite3_vfs vfs = [] {
        sqlite3_initialize();
        base = sqlite3_vfs_find(nullptr);
        sqlite3_vfs watched{};
        // Version 2: the base layer's system-call hooks stay its own (tests reach them there).
        watched.iVersion = 2;
        // SQLite allocates this many bytes per open file. With a 16-byte WatchedFile and a base
        // size of 120 that is 136, the last 120 being the real file's.
        watched.szOsFile = static_cast<int>(sizeof(WatchedFile)) + base->szOsFile;
        watched.mxPathname = base->mxPathname;
        watched.zName = "eng-store";
        watched.xOpen = vfsOpen;
        watched.xDelete = vfsDelete;
        watched.xAccess = vfsAccess;
        watched.xFullPathname = vfsFullPathname;
        watched.xDlOpen = vfsDlOpen;
        watched.xDlError = vfsDlError;
        watched.xDlSym = vfsDlSym;
        watched.xDlClose = vfsDlClose;
        watched.xRandomness = vfsRandomness;
        watched.xSleep = vfsSleep;
        watched.xCurrentTime = vfsCurrentTime;
        watched.xGetLastError = vfsGetLastError;
        // Left null when the base layer lacks it, and SQLite falls back to xCurrentTime. The
        // version is tested first because a version 1 struct does not have this field.
        watched.xCurrentTimeInt64 = base->iVersion >= 2 && base->xCurrentTimeInt64 ? vfsCurrentTimeInt64 : nullptr;
        return watched;
    }();
    static const bool done = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return done ? &vfs : nullptr;
}

}  // namespace

// Null when registration failed; sqlite3_open_v2 takes a null name to mean the default layer.
const char* StoreVfs::name() {
    sqlite3_vfs* vfs = registered();
    return vfs ? vfs->zName : nullptr;
}

unsigned long StoreVfs::failures() { return failureCount.load(); }

unsigned long StoreVfs::syncs() { return syncCount.load(); }

}  // namespace eng
