#pragma once
// Proves a content archive whole before the game reads from it. The archive reader takes the table
// of contents on trust and checks no entry's CRC, so an archive with wrong local offsets, sizes
// that lie, a method it cannot inflate or damaged data would open, and its entries would then fail
// one by one (or, worse, read as wrong bytes) while the game ran on blind. Here every entry is
// read once: its local header against the table, its data inflated to the stated size, its CRC.
#include <string>

namespace eng {

class ZipCheck {
public:
    // The most entries and the largest entry a pack may hold (a phone game's pack is a few MB).
    static constexpr unsigned kMaxEntries = 65535;
    static constexpr unsigned long long kMaxEntryBytes = 256ull << 20;

    // True when every entry of the archive at path reads whole and matches its CRC; otherwise
    // false, and why holds a few words naming the first fault (and its entry).
    [[nodiscard]] static bool verify(const std::string& path, std::string& why);
};

}  // namespace eng
