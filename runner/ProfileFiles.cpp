#include "runner/ProfileFiles.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Where writing `given` lands: every symlink followed, the last one too even when its target does
// not exist yet.
fs::path landing(const fs::path& given) {
    std::error_code ec;
    fs::path at = fs::weakly_canonical(fs::absolute(given, ec), ec);
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) break;
        at = fs::weakly_canonical(target.is_absolute() ? target : at.parent_path() / target, ec);
    }
    return at;
}

// The name as given, in its real folder, but not followed if it is itself a link.
fs::path inRealFolder(const fs::path& given) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(given, ec);
    return fs::weakly_canonical(absolute.parent_path(), ec) / absolute.filename();
}

}  // namespace

bool ProfileFiles::include(const std::string& profile, const std::string& name) {
    if (profile.empty() || name.empty()) return false;
    const fs::path output = landing(name);
    for (const fs::path& base : {inRealFolder(profile), landing(profile)}) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const fs::path member = base.string() + suffix;
            if (landing(member) == output) return true;
            // Hard links: the same file under two names.
            std::error_code ec;
            if (fs::exists(member, ec) && fs::exists(name, ec) && fs::equivalent(member, name, ec)) return true;
        }
    }
    return false;
}
