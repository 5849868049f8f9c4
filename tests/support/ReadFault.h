#pragma once
// Makes one read of one file fail with EIO, as a bad sector or a flaky disk would, inside SQLite:
// through the hooks SQLite's own unix file layer offers for its system calls (read, pread,
// pread64), so the program under test runs unchanged, sanitizers included. Counts the reads of
// that file while it lives; only one object at a time.
#include <string>

namespace sktest {

class ReadFault {
public:
    // Every read of `path` is counted; with failAt k > 0 the k-th one fails (counting from 1).
    ReadFault(const std::string& path, int failAt);
    ~ReadFault();
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;

    int reads() const;
    bool failed() const;
};

}  // namespace sktest
