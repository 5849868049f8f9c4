#pragma once
// The player's profile as the game leaves it on disk: the settings file's table of keys and whole
// numbers, read (and, to set a fixture up, written) with SQLite directly.
#include <optional>
#include <string>

namespace sktest {

class ProfileFile {
public:
    explicit ProfileFile(std::string path) : path_(std::move(path)) {}

    // None when the file, the table or the key is missing.
    std::optional<int> get(const std::string& key) const;
    bool set(const std::string& key, int value) const;

private:
    std::string path_;
};

}  // namespace sktest
