#include "support/SmallDisk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace sktest {

namespace {

const char* kFiller = "filler";

#ifdef __EMSCRIPTEN__
// WebAssembly under node reads and writes the host's files but cannot mount one: the tests that
// need a small disk skip there, as where mounting is not allowed.
int mount(const char*, const char*, const char*, unsigned long, const void*) {
    errno = EPERM;
    return -1;
}
int umount2(const char*, int) { return 0; }
#endif

}  // namespace

SmallDisk::SmallDisk(int kibibytes) {
    char pattern[] = "/tmp/skarnox-disk-XXXXXX";
    if (!mkdtemp(pattern)) {
        why_ = std::string("cannot make a folder: ") + std::strerror(errno);
        return;
    }
    root_ = pattern;
    std::string options = "size=" + std::to_string(kibibytes) + "k";
    if (mount("tmpfs", root_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_ = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) + "); needs the right to mount";
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_) umount2(root_.c_str(), MNT_DETACH);
    // Also needed when the mount failed, since the folder exists by then. It must follow the
    // unmount, as a mount point in use cannot be removed.
    if (!root_.empty()) rmdir(root_.c_str());
}

bool SmallDisk::fill() {
    std::FILE* out = std::fopen(file(kFiller).c_str(), "ab");
    if (!out) return false;
    // Unbuffered, so a full disk shows in the very fwrite that hits it, with errno set by that
    // write.
    std::setvbuf(out, nullptr, _IONBF, 0);
    static const char block[4096] = {};
    bool full = false;
    // Whole blocks first, then single bytes for the last partial page.
    for (size_t size : {sizeof block, size_t{1}}) {
        while (std::fwrite(block, 1, size, out) == size) {
        }
        full = errno == ENOSPC;
        std::clearerr(out);
    }
    std::fclose(out);
    return full;
}

void SmallDisk::makeRoom() { std::remove(file(kFiller).c_str()); }

bool SmallDisk::setReadOnly(bool readOnly) {
    unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return mount("tmpfs", root_.c_str(), "tmpfs", flags, nullptr) == 0;
}

}  // namespace sktest
