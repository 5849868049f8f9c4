#pragma once
// Every sound effect of the game, each a short synthesised recipe, written under the file
// name (and so the format) the game asks for.
#include <string>
#include <vector>

namespace cgen {

class Sounds {
public:
    // Writes every file below root; false with a message on stderr on the first failure.
    static bool writeAll(const std::string& root);
};

}  // namespace cgen
