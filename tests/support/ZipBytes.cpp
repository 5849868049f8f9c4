/*
 * Builds a zip archive in memory. For each entry make() appends the local header, name and data,
 * and collects the matching directory record in a second string, which follows the last entry and
 * is closed by the end record. The offsets noted on the way let a caller find a field later and
 * overwrite it with put16() or put32().
 */
#include "support/ZipBytes.h"

#include <zlib.h>

namespace sktest {
namespace {

// Zip numbers are little-endian: 0x0403 goes out as the bytes 03 04.
void add16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
}

void add32(std::string& out, unsigned long v) {
    add16(out, static_cast<unsigned>(v & 0xFFFF));
    add16(out, static_cast<unsigned>(v >> 16 & 0xFFFF));
}

// Raw deflate, as zip entries hold it (no zlib header or trailer).
std::string deflated(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked after deflateInit2(); a buffer
    // this large lets a single Z_FINISH call complete.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

ZipBytes ZipBytes::make(const std::vector<ZipEntry>& entries) {
    ZipBytes zip;
    std::string central;
    for (const ZipEntry& e : entries) {
        const std::string packed = e.deflate ? deflated(e.data) : e.data;
        const unsigned method = e.deflate ? 8 : 0;
        // The checksum covers the unpacked data, whichever method is used.
        const unsigned long crc =
            crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
        // Taken before anything is appended, because the directory record must point at the start
        // of the local header.
        const size_t at = zip.bytes.size();
        zip.localAt.push_back(at);
        std::string& out = zip.bytes;
        add32(out, 0x04034b50);
        add16(out, 20);
        // No flags: the checksum and sizes stand in this header, not in a descriptor after the
        // data.
        add16(out, 0);
        add16(out, method);
        add32(out, 0);  // time and date
        add32(out, crc);
        add32(out, packed.size());
        add32(out, e.data.size());
        add16(out, static_cast<unsigned>(e.name.size()));
        add16(out, 0);
        out += e.name + packed;

        add32(central, 0x02014b50);
        // Two versions here, the maker's and the one needed to extract; the local header has only
        // the latter.
        add16(central, 20);
        add16(central, 20);
        add16(central, 0);
        add16(central, method);
        add32(central, 0);
        add32(central, crc);
        add32(central, packed.size());
        add32(central, e.data.size());
        add16(central, static_cast<unsigned>(e.name.size()));
        add16(central, 0);  // extra
        add16(central, 0);  // comment
        add16(central, 0);  // disk
        add16(central, 0);  // internal attributes
        add32(central, 0);  // external attributes
        add32(central, at);
        central += e.name;
    }
    // Must be read before the directory is appended, as the end record stores this offset.
    zip.directoryAt = zip.bytes.size();
    zip.bytes += central;
    add32(zip.bytes, 0x06054b50);
    add16(zip.bytes, 0);
    add16(zip.bytes, 0);
    // The count is written twice, for this disk and for the whole archive, which are the same
    // here.
    add16(zip.bytes, static_cast<unsigned>(entries.size()));
    add16(zip.bytes, static_cast<unsigned>(entries.size()));
    add32(zip.bytes, central.size());
    add32(zip.bytes, zip.directoryAt);
    add16(zip.bytes, 0);
    return zip;
}

size_t ZipBytes::firstDataAt() const {
    const auto byte = [this](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    // The fixed part of a local header is 30 bytes, with the name's length at offset 26. A first
    // entry named "a.txt" at 0 has its data at 30 + 5 = 35. Without entries, at(0) throws.
    return localAt.at(0) + 30 + (byte(localAt[0] + 26) | byte(localAt[0] + 27) << 8);
}

// Overwrites in place, so no other offset moves; both bytes must already exist.
void ZipBytes::put16(size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void ZipBytes::put32(size_t at, unsigned long value) {
    put16(at, static_cast<unsigned>(value & 0xFFFF));
    put16(at + 2, static_cast<unsigned>(value >> 16 & 0xFFFF));
}

}  // namespace sktest
