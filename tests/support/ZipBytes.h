#pragma once
// Small zip archives made by a test, byte by byte as common zip tools write them (local header,
// data, then the table of contents), so a test can build a hostile content pack and damage one
// field of it at a known place.
#include <cstddef>
#include <string>
#include <vector>

namespace sktest {

struct ZipEntry {
    std::string name;
    std::string data;
    bool deflate = true;
};

struct ZipBytes {
    std::string bytes;
    // Where each entry's local header starts, and where the table of contents does.
    std::vector<size_t> localAt;
    size_t directoryAt = 0;

    static ZipBytes make(const std::vector<ZipEntry>& entries);
    // The first entry's data, after its local header (entries made here carry no extra field).
    size_t firstDataAt() const;
    // The first entry's record in the table of contents.
    size_t firstCentralAt() const { return directoryAt; }
    void put16(size_t at, unsigned value);
    void put32(size_t at, unsigned long value);
};

}  // namespace sktest
