/*
 * Puts wrappers in place of the read calls of SQLite's unix VFS, to count the reads of one file
 * and fail a chosen one. The constructor fills the shared state and installs the wrappers; each
 * then either returns -1 or passes the call to the saved original. The destructor restores
 * SQLite's defaults.
 */
#include "ReadFault.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace sktest {
namespace {

using Read = ssize_t (*)(int, void*, size_t);
using PositionedRead = ssize_t (*)(int, void*, size_t, off_t);

struct State {
    std::string target;
    int failAt = 0;
    int reads = 0;
    bool failed = false;
    Read read = nullptr;
    // SQLite's pread and pread64 (named apart: a libc may define pread64 as pread).
    PositionedRead positioned = nullptr;
    PositionedRead positioned64 = nullptr;
};

// File-wide because the wrappers are plain functions with SQLite's signatures and have no argument
// for an object.
State state;

sqlite3_vfs* unixVfs() { return sqlite3_vfs_find("unix"); }

// True when this read is the one to fail.
bool failsNow(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char name[PATH_MAX];
    const ssize_t n = ::readlink(link, name, sizeof name - 1);
    // readlink() adds no terminating null, so the name is built from its length.
    if (n <= 0 || std::string(name, static_cast<size_t>(n)) != state.target) return false;
    // With failAt 3 the third read fails and the fourth goes through again. With 0 none fails, as
    // the count is already 1 at the first comparison.
    if (++state.reads != state.failAt) return false;
    state.failed = true;
    errno = EIO;
    return true;
}

ssize_t faultyRead(int fd, void* to, size_t size) { return failsNow(fd) ? -1 : state.read(fd, to, size); }
ssize_t faultyPread(int fd, void* to, size_t size, off_t at) {
    return failsNow(fd) ? -1 : state.positioned(fd, to, size, at);
}
ssize_t faultyPread64(int fd, void* to, size_t size, off_t at) {
    return failsNow(fd) ? -1 : state.positioned64(fd, to, size, at);
}

template <class F>
void hook(const char* call, F& original, F faulty) {
    sqlite3_vfs* vfs = unixVfs();
    // Saved before the swap, since the wrapper calls it; null means SQLite has no such call here,
    // and nothing is replaced.
    original = reinterpret_cast<F>(vfs->xGetSystemCall(vfs, call));
    if (original) vfs->xSetSystemCall(vfs, call, reinterpret_cast<sqlite3_syscall_ptr>(faulty));
}

void unhook(const char* call, bool had) {
    sqlite3_vfs* vfs = unixVfs();
    // A null pointer makes SQLite put its own default call back.
    if (had) vfs->xSetSystemCall(vfs, call, nullptr);
}

}  // namespace

ReadFault::ReadFault(const std::string& path, int failAt) {
    sqlite3_initialize();
    state = State{};
    // The links under /proc/self/fd show resolved paths, so the target must be resolved too; the
    // weak form also accepts a file that does not exist yet.
    state.target = std::filesystem::weakly_canonical(path).string();
    state.failAt = failAt;
    hook("read", state.read, faultyRead);
    hook("pread", state.positioned, faultyPread);
    hook("pread64", state.positioned64, faultyPread64);
}

ReadFault::~ReadFault() {
    unhook("read", state.read != nullptr);
    unhook("pread", state.positioned != nullptr);
    unhook("pread64", state.positioned64 != nullptr);
}

int ReadFault::reads() const { return state.reads; }

bool ReadFault::failed() const { return state.failed; }

}  // namespace sktest
