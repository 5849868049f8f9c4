#pragma once
// A proof sheet of every atlas frame, each drawn on a checkerboard and labelled with its name,
// grouped by atlas; for looking at the art, not part of the content pack.
#include <string>

namespace cgen {

class ContactSheet {
public:
    static bool write(const std::string& path);
};

}  // namespace cgen
