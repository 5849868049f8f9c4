#include "engine/base/Files.h"

#include <fstream>
#include <sys/stat.h>

namespace eng {
namespace {

std::string& root() {
    static std::string r = "content";
    return r;
}

bool& fine() {
    static bool on = false;
    return on;
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name's path in the fine pack when that is in use and holds it; empty otherwise.
std::string finePath(const std::string& name) {
    if (!fine() || name.empty() || name[0] == '/') return {};
    std::string path = root() + "/" + Files::kFinePack + "/" + name;
    return isFile(path) ? path : std::string();
}

}  // namespace

void Files::setContentRoot(const std::string& dir) {
    root() = dir;
    while (root().size() > 1 && root().back() == '/') root().pop_back();
}

const std::string& Files::contentRoot() { return root(); }

std::string Files::fullPath(const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    if (std::string path = finePath(name); !path.empty()) return path;
    return root() + "/" + name;
}

bool Files::exists(const std::string& name) { return isFile(fullPath(name)); }

void Files::useFinePack(bool on) { fine() = on; }
bool Files::usingFinePack() { return fine(); }

float Files::pixelScale(const std::string& name) { return finePath(name).empty() ? 1.0f : kFineScale; }

std::optional<std::string> Files::readAll(const std::string& name, size_t maxBytes) {
    std::ifstream in(fullPath(name), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > maxBytes) return std::nullopt;
    std::string data(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(data.data(), size)) return std::nullopt;
    return data;
}

std::string Files::folderOf(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace eng
