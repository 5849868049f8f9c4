#pragma once
// The files a profile is made of, as SQLite finds them: the settings file and the journals it
// keeps beside it (-wal, -shm, -journal). SQLite follows symlinks to the real file and keeps its
// journals beside that one, so names are compared once every link has been followed, even a link
// that leads nowhere yet (writing through it would make its target).
#include <string>

class ProfileFiles {
public:
    // True when writing `name` would write the profile `profile` or one of its journals.
    static bool include(const std::string& profile, const std::string& name);
};
