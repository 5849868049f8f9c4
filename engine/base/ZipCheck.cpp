/*
 * Works from the end of the file backwards: findDirectory locates the end record and takes the
 * table's place, size and count from it, run loads the table into memory, and centralEntry steps
 * through its records. Each record then goes to checkEntry, which compares it with its local
 * header, and on to checkData, which streams the data through inflate and CRC. The first check
 * that fails puts its reason in why and returns false, and the callers pass that straight up. The
 * steps share one FILE and its position, and run has to measure fileSize_ before read can accept
 * an offset.
 */
#include "engine/base/ZipCheck.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// Signatures as le32 reads them: the bytes 'P' 'K' 3 4 at the start of a local header come out as
// 0x04034b50.
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
// A 32-bit field with all bits set means the real value is in the 64-bit records.
constexpr uint32_t kMarker32 = 0xFFFFFFFF;
// These are the fixed parts of the records only; names, extra fields and comments follow and are
// added from their stated lengths.
constexpr size_t kEndSize = 22;
constexpr size_t kLocalSize = 30;
constexpr size_t kCentralSize = 46;
// The end record sits within its own size and the longest comment from the file's end.
constexpr size_t kEndSearch = kEndSize + 0xFFFF;
// The directory's stated size decides an allocation in run, so it is capped before the buffer is
// made.
constexpr uint64_t kMaxDirectoryBytes = 64ull << 20;

// Put together byte by byte, so neither alignment nor the host's byte order matters: 0x50 0x4b
// gives 0x4b50.
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(le16(p)) | static_cast<uint32_t>(le16(p + 2)) << 16;
}
uint64_t le64(const unsigned char* p) {
    return static_cast<uint64_t>(le32(p)) | static_cast<uint64_t>(le32(p + 4)) << 32;
}

// One record of the table of contents. Sizes and offset are 64 bits wide so that centralEntry can
// replace a marker with the value from the extra field.
struct Entry {
    std::string name;
    uint16_t flags = 0, method = 0;
    uint32_t crc = 0;
    uint64_t packed = 0, size = 0, offset = 0;
};

// Borrows the FILE: verify opens it and closes it.
class Archive {
public:
    explicit Archive(std::FILE* file) : file_(file) {}

    // Compares by subtraction, since at + bytes could wrap for a huge offset. In a file of 100
    // bytes, 20 bytes at 90 are refused because only 10 remain.
    bool read(uint64_t at, void* into, size_t bytes) {
        if (at > fileSize_ || bytes > fileSize_ - at) return false;
        return ::fseeko(file_, static_cast<off_t>(at), SEEK_SET) == 0 && std::fread(into, 1, bytes, file_) == bytes;
    }

    bool run(std::string& why) {
        if (::fseeko(file_, 0, SEEK_END) != 0) return fail(why, "it cannot be read");
        fileSize_ = static_cast<uint64_t>(::ftello(file_));
        uint64_t directoryAt = 0, directoryBytes = 0, count = 0;
        if (!findDirectory(directoryAt, directoryBytes, count, why)) return false;
        std::vector<unsigned char> directory(static_cast<size_t>(directoryBytes));
        if (!read(directoryAt, directory.data(), directory.size()))
            return fail(why, "its table of contents is cut short");
        size_t at = 0;
        // centralEntry moves at on to the next record. With a count of 0 the loop is skipped and
        // an empty archive passes.
        for (uint64_t i = 0; i < count; ++i) {
            Entry entry;
            if (!centralEntry(directory, at, entry)) return fail(why, "its table of contents is damaged");
            if (!checkEntry(entry, directoryAt, why)) return false;
        }
        return true;
    }

private:
    static bool fail(std::string& why, const std::string& what) {
        why = what;
        return false;
    }

    // On true, the directory is known to end by the record that follows it and to be within the
    // size cap, so run may allocate and read it.
    bool findDirectory(uint64_t& at, uint64_t& bytes, uint64_t& count, std::string& why) {
        const size_t tail = static_cast<size_t>(std::min<uint64_t>(fileSize_, kEndSearch));
        std::vector<unsigned char> end(tail);
        if (tail < kEndSize || !read(fileSize_ - tail, end.data(), tail)) return fail(why, "it is no zip archive");
        // One past the last place a record can start, which stands for "not found": with a tail of
        // 100 bytes the search covers 78 down to 0 and found begins at 79.
        size_t found = tail - kEndSize + 1;
        for (size_t i = tail - kEndSize + 1; i-- > 0;) {
            // The four signature bytes may also turn up inside a comment, so the record's own
            // comment length must reach the end of the file exactly.
            if (le32(&end[i]) == kEndSignature && i + kEndSize + le16(&end[i + 20]) == tail) {
                found = i;
                break;
            }
        }
        if (found > tail - kEndSize) return fail(why, "it has no end of its table of contents");
        const unsigned char* e = &end[found];
        // Turns the index within the tail into a file offset: 100000 - 65557 + 65535 = 99978,
        // which is 22 bytes before the end.
        const uint64_t endAt = fileSize_ - tail + found;
        if (le16(e + 4) != 0 || le16(e + 6) != 0) return fail(why, "it spans several disks");
        count = le16(e + 10);
        bytes = le32(e + 12);
        at = le32(e + 16);
        uint64_t directoryEnd = endAt;
        if (count == 0xFFFF || bytes == kMarker32 || at == kMarker32) {
            unsigned char locator[20], end64[56];
            // The locator lies directly before the end record and gives the offset of the 64-bit
            // one. The order of the tests matters, as each uses bytes that an earlier one has
            // read, and the first keeps the subtraction from wrapping.
            if (endAt < sizeof locator || !read(endAt - sizeof locator, locator, sizeof locator) ||
                le32(locator) != kEnd64LocatorSignature || !read(le64(locator + 8), end64, sizeof end64) ||
                le32(end64) != kEnd64Signature)
                return fail(why, "its 64-bit table of contents is damaged");
            count = le64(end64 + 32);
            bytes = le64(end64 + 40);
            at = le64(end64 + 48);
            // With 64-bit records the directory has to end before the 64-bit end record, which
            // comes ahead of the ordinary one.
            directoryEnd = le64(locator + 8);
        }
        if (count > ZipCheck::kMaxEntries) return fail(why, "it claims " + std::to_string(count) + " entries");
        // at is tested before it is subtracted. With directoryEnd 1000 and at 900, up to 100 bytes
        // are accepted.
        if (bytes > kMaxDirectoryBytes || at > directoryEnd || bytes > directoryEnd - at)
            return fail(why, "its table of contents lies outside it");
        return true;
    }

    // Parses the record at at and moves at past it; on false at stays where it was.
    static bool centralEntry(const std::vector<unsigned char>& d, size_t& at, Entry& entry) {
        if (d.size() < kCentralSize || at > d.size() - kCentralSize) return false;
        const unsigned char* c = &d[at];
        if (le32(c) != kCentralSignature) return false;
        entry.flags = le16(c + 8);
        entry.method = le16(c + 10);
        entry.crc = le32(c + 16);
        entry.packed = le32(c + 20);
        entry.size = le32(c + 24);
        entry.offset = le32(c + 42);
        const size_t nameBytes = le16(c + 28), extraBytes = le16(c + 30), commentBytes = le16(c + 32);
        const size_t next = at + kCentralSize + nameBytes + extraBytes + commentBytes;
        // Has to come before the name and extra field are read, since both are reached through
        // lengths the record itself states. For the last record next may equal d.size().
        if (next > d.size()) return false;
        entry.name.assign(reinterpret_cast<const char*>(c + kCentralSize), nameBytes);
        // Sizes and offset too large for 32 bits are in the 64-bit extra field, in this order.
        const unsigned char* extra = c + kCentralSize + nameBytes;
        // Each extra field is a 2-byte id, a 2-byte length and that many bytes; fewer than four
        // bytes left over are ignored.
        for (size_t x = 0; x + 4 <= extraBytes;) {
            const uint16_t id = le16(extra + x), length = le16(extra + x + 2);
            if (x + 4 + length > extraBytes) return false;
            if (id == 0x0001) {
                const unsigned char* v = extra + x + 4;
                size_t left = length;
                for (uint64_t* field : {&entry.size, &entry.packed, &entry.offset}) {
                    // Only marked fields have a value here, so an unmarked one must not use up
                    // eight bytes: if the offset alone is marked, the first eight bytes are the
                    // offset.
                    if (*field != kMarker32) continue;
                    if (left < 8) return false;
                    *field = le64(v);
                    v += 8;
                    left -= 8;
                }
            }
            x += 4 + length;
        }
        at = next;
        return true;
    }

    bool checkEntry(const Entry& entry, uint64_t directoryAt, std::string& why) {
        const std::string named = "entry '" + entry.name + "' ";
        if (entry.flags & 1) return fail(why, named + "is encrypted");
        // 0 is stored, 8 is deflated.
        if (entry.method != 0 && entry.method != 8)
            return fail(
                why, named + "is packed with method " + std::to_string(entry.method) + ", which the game cannot read");
        if (entry.size > ZipCheck::kMaxEntryBytes)
            return fail(why, named + "claims " + std::to_string(entry.size) + " bytes");
        if (entry.method == 0 && entry.packed != entry.size) return fail(why, named + "has sizes that disagree");
        unsigned char local[kLocalSize];
        if (!read(entry.offset, local, sizeof local) || le32(local) != kLocalSignature)
            return fail(why, named + "is not where the table of contents says");
        const size_t nameBytes = le16(local + 26), extraBytes = le16(local + 28);
        std::string localName(nameBytes, '\0');
        // The name is read in the middle of this condition, so the comparison has to stay after
        // it.
        if (le16(local + 8) != entry.method || !read(entry.offset + kLocalSize, localName.data(), nameBytes) ||
            localName != entry.name)
            return fail(why, named + "has a local header that disagrees with the table of contents");
        // Without a data descriptor (bit 3) the local header repeats the CRC and sizes.
        if (!(entry.flags & 8)) {
            // A marker here is let through, because the data are still held to the table's sizes
            // below.
            const uint32_t packed = le32(local + 18), size = le32(local + 22);
            if (le32(local + 14) != entry.crc || (packed != kMarker32 && packed != entry.packed) ||
                (size != kMarker32 && size != entry.size))
                return fail(why, named + "has a local header that disagrees with the table of contents");
        }
        // Uses the local header's own extra length, which may differ from the table's: offset
        // 1000, name 8 and extra 4 put the data at 1042.
        const uint64_t dataAt = entry.offset + kLocalSize + nameBytes + extraBytes;
        if (dataAt > directoryAt || entry.packed > directoryAt - dataAt) return fail(why, named + "runs past its end");
        return checkData(entry, dataAt, named, why);
    }

    bool checkData(const Entry& entry, uint64_t at, const std::string& named, std::string& why) {
        if (::fseeko(file_, static_cast<off_t>(at), SEEK_SET) != 0) return fail(why, named + "cannot be read");
        z_stream z{};
        // Negative window bits select raw deflate, as zip entries carry no zlib header.
        if (entry.method == 8 && inflateInit2(&z, -MAX_WBITS) != Z_OK) return fail(why, "the inflater cannot start");
        std::vector<unsigned char> in(64 << 10), out(64 << 10);
        uLong crc = crc32(0, nullptr, 0);
        uint64_t left = entry.packed, made = 0;
        // Stored data, and an empty entry, have no end marker to find.
        bool ended = entry.method == 0 || (entry.packed == 0 && entry.size == 0), ok = true;
        while (ok && left > 0) {
            // 100000 packed bytes are read as 65536 and then 34464, so memory use does not grow
            // with the entry.
            const size_t chunk = static_cast<size_t>(std::min<uint64_t>(left, in.size()));
            if (std::fread(in.data(), 1, chunk, file_) != chunk) {
                ok = false;
                break;
            }
            left -= chunk;
            if (entry.method == 0) {
                crc = crc32(crc, in.data(), static_cast<uInt>(chunk));
                made += chunk;
                continue;
            }
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(chunk);
            // One chunk can fill the output buffer many times. A full buffer may mean that more
            // output is waiting even with the input used up, hence the second half of the loop
            // condition.
            do {
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                const int status = inflate(&z, Z_NO_FLUSH);
                const size_t got = out.size() - z.avail_out;
                crc = crc32(crc, out.data(), static_cast<uInt>(got));
                made += got;
                if (status == Z_STREAM_END)
                    ended = true;
                else if (status == Z_BUF_ERROR && z.avail_in == 0)
                    break;  // wants the next chunk
                else if (status != Z_OK)
                    ok = false;
                // Stops data that inflate past their stated size within one output buffer, instead
                // of inflating them to the end.
                if (made > entry.size) ok = false;
            } while (ok && !ended && (z.avail_in > 0 || z.avail_out == 0));
            // Bytes after the end of the deflated data are no part of the entry.
            if (ended && (z.avail_in > 0 || left > 0)) ok = false;
        }
        if (entry.method == 8) inflateEnd(&z);
        // A short read clears ok, a deflate stream without its end marker leaves ended false, and
        // too little output shows in made.
        if (!ok || !ended || made != entry.size)
            return fail(why, named + "is damaged (its data do not inflate to its size)");
        if (crc != entry.crc) return fail(why, named + "is damaged (its data do not match their CRC)");
        return true;
    }

    std::FILE* file_;
    uint64_t fileSize_ = 0;
};

}  // namespace

// Writes why only on failure, and closes the file whatever the result.
bool ZipCheck::verify(const std::string& path, std::string& why) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        why = std::string("it cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    const bool ok = Archive(file).run(why);
    std::fclose(file);
    return ok;
}

}  // namespace eng
