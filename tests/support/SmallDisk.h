#pragma once
// A small file system of its own (a tmpfs) for tests of a full or read-only disk. Mounting needs
// the right to mount (root in a container that allows it); where it cannot be made, usable() is
// false and why() says so, for the test to skip with.
#include <string>

namespace sktest {

class SmallDisk {
public:
    explicit SmallDisk(int kibibytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool usable() const { return mounted_; }
    const std::string& why() const { return why_; }
    std::string file(const std::string& name) const { return root_ + "/" + name; }

    // Takes every free byte; true when the disk is then full.
    bool fill();
    // Gives the bytes fill() took back.
    void makeRoom();
    // The same disk, mounted read-only or read-write again.
    bool setReadOnly(bool readOnly);

private:
    std::string root_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace sktest
