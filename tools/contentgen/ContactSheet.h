#pragma once
// A proof sheet of every atlas frame, each drawn on a checkerboard and labelled with its name,
// grouped by atlas; for looking at the art, not part of the content pack.
#include <string>

namespace cgen {

class ContactSheet {
public:
    // Only the atlas named `only` when it is not empty; pictures drawn `zoom` times their size.
    static bool write(const std::string& path, const std::string& only = "", int zoom = 1);
};

}  // namespace cgen
