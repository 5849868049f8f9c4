// Load of a level-sized map: 100 x 100 tiles in two layers (CSV and base64 + zlib) and 500 objects
// with custom properties, parsed from memory as the level loader does after reading the file.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "engine/tilemap/TmxReader.h"

namespace {

// The XML header and both layer tags spell the map size out as literal 100s, so a new value here
// has to be made there too.
constexpr int kSide = 100;
constexpr int kObjects = 500;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Packs three bytes into 24 bits and emits them as four 6-bit characters, with = for each byte the
// last group lacks: the single byte 0x01 gives v = 0x010000, indices 0 and 16, so "AQ==". Empty
// input gives an empty string.
std::string base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = uint8_t(in[i]) << 16;
        if (i + 1 < in.size()) v |= uint8_t(in[i + 1]) << 8;
        if (i + 2 < in.size()) v |= uint8_t(in[i + 2]);
        out.push_back(abc[v >> 18]);
        out.push_back(abc[(v >> 12) & 63]);
        out.push_back(i + 1 < in.size() ? abc[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < in.size() ? abc[v & 63] : '=');
    }
    return out;
}

std::string zlibOf(const std::string& in) {
    // Worst-case size, since compress needs its whole output buffer up front. It then overwrites
    // size with the length really written, which the resize trims to.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
             static_cast<uLong>(in.size()));
    out.resize(size);
    return out;
}

std::string levelXml() {
    std::string csv, raw;
    for (int i = 0; i < kSide * kSide; ++i) {
        // Runs through 1 to 48, the tileset's whole range (firstgid 1, tilecount 48): i = 1 gives
        // 8, i = 7 wraps to 2. Adding 1 avoids gid 0, which TMX reads as an empty cell.
        uint32_t gid = 1 + static_cast<uint32_t>(i * 7 % 48);
        csv += std::to_string(gid) + (i + 1 < kSide * kSide ? "," : "");
        // TMX binary layers hold each gid as four bytes, lowest first; shifting gives that order
        // on any host.
        for (int b = 0; b < 4; ++b) raw.push_back(static_cast<char>((gid >> (8 * b)) & 0xFF));
    }
    std::string xml =
        "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"100\" "
        "height=\"100\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" spacing=\"2\" "
        "margin=\"1\" tilecount=\"48\" columns=\"8\"><image source=\"t.png\" width=\"274\" "
        "height=\"206\"/></tileset>\n"
        "<layer name=\"ground\" width=\"100\" height=\"100\"><data encoding=\"csv\">" +
        csv +
        "</data></layer>\n<layer name=\"top\" width=\"100\" height=\"100\"><data encoding=\"base64\" "
        "compression=\"zlib\">" +
        base64(zlibOf(raw)) + "</data></layer>\n";
    const char* groups[] = {"rects", "gift", "mission"};
    for (int g = 0; g < 3; ++g) {
        xml += std::string("<objectgroup name=\"") + groups[g] +
               "\"><properties><property name=\"type\" "
               "value=\"Killing\"/></properties>\n";
        // Deals the objects out in turn, 167, 167 and 166 to the groups, so that i + 1 stays a
        // unique id across all three.
        for (int i = g; i < kObjects; i += 3) {
            // Positions wrap at 3200, the map's side in pixels (100 tiles of 32): object 300 gets
            // y = 3900 % 3200 = 700.
            xml += "<object id=\"" + std::to_string(i + 1) + "\" x=\"" + std::to_string(i * 6 % 3200) + "\" y=\"" +
                   std::to_string(i * 13 % 3200) +
                   "\" width=\"32\" height=\"32\"><properties>"
                   "<property name=\"monster\" value=\"" +
                   std::to_string(i % 10) +
                   "\"/>"
                   "<property name=\"vip\" value=\"true\"/></properties></object>\n";
        }
        xml += "</objectgroup>\n";
    }
    return xml + "</map>\n";
}

void TmxLoad100x100With500Objects(benchmark::State& state) {
    eng::Log::setEchoToStderr(false);
    // Built before the clock starts, so generating and compressing the map is not timed.
    const std::string xml = levelXml();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A new map for each pass: no load adds to an earlier one's data, and the time includes
        // building and destroying it.
        eng::TmxMapData map;
        bool ok = eng::TmxReader::parse(xml, "bench.tmx", map);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("map did not load");
    }
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    double perLoad = spent.count() / static_cast<double>(state.iterations());
    state.counters["ms_per_load"] = perLoad * 1e3;
    // A fraction, not a percentage: a 5 ms load gives 0.3.
    state.counters["share_of_16.7ms_frame"] = perLoad / kFrameSeconds;
}
BENCHMARK(TmxLoad100x100With500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
