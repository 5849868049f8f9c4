#pragma once
// Reads a profile file as a new process of the game would: opens it (recovering its journal),
// runs SQLite's integrity check and reads every row of the settings table. For tests that kill a
// writer and look at what is left.
#include <map>
#include <string>

namespace sktest {

using ProfileRows = std::map<std::string, long long>;

// False when the file does not open or has no settings table; integrity is SQLite's first answer.
bool inspectProfile(const std::string& path, std::string& integrity, ProfileRows& rows);

}  // namespace sktest
