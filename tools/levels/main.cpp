// skarnox-levels: checks level maps and prints every problem found, one a line; or, with --render,
// draws one map's tile layers to a PNG file; or, with --sheet, many maps on one contact sheet.
// Exit status: 0 every map passed (or the picture was drawn), 1 some map has problems (or the map
// cannot be drawn), 2 bad arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "LevelChecker.h"
#include "MapPreview.h"
#include "engine/tilemap/TmxReader.h"

namespace {

// The caller picks the stream: --help sends this text to stdout and ends with 0, while a bad
// command line sends it to stderr through badArguments().
void usage(FILE* out) {
    // The two %d take their numbers in argument order, kAliensPerHealth and then
    // kDefaultMarineSize. The range "8 to 128" is plain text here, so it has to be changed
    // together with the test in main().
    std::fprintf(out,
                 "usage: skarnox-levels [--marine-size PIXELS] [--no-screen-rules] MAP.tmx...\n"
                 "       skarnox-levels --render MAP.tmx OUT.png\n"
                 "       skarnox-levels --sheet OUT.png MAP.tmx...\n"
                 "Checks level maps: object groups, mission type, actors and their properties,\n"
                 "walls, and that every target can be reached from the marine start; then what a\n"
                 "level owes the phone's screen: at least as wide as the widest screen shows, nothing\n"
                 "that matters starting under the sticks, the pause button or the top bar when the\n"
                 "view rests, a layout family, a VIP box (health) for every %d aliens and no lattice\n"
                 "of aliens. Prints each map's layout family, density, health and regularity.\n"
                 "  --marine-size PIXELS  side of the marine's square body (default %d, 8 to 128)\n"
                 "  --no-screen-rules     leave out the screen's rules (for small test maps)\n"
                 "  --render MAP OUT      draw the map's visible tile layers as the game does, one\n"
                 "                        pixel per map pixel, into the PNG file OUT (orthogonal maps)\n"
                 "  --sheet OUT           draw the maps given on one contact sheet, six to a row,\n"
                 "                        shrunk six times, their actors marked, into the PNG file OUT\n",
                 sklevels::LevelChecker::kAliensPerHealth, sklevels::LevelChecker::kDefaultMarineSize);
}

// Reads a map with the game's own reader. Every report of the reader becomes a line for the map;
// false when the map cannot be checked at all.
bool readMap(const std::string& file, eng::TmxMapData& map, std::vector<std::string>& lines) {
    // The word struct is needed because stat names both this type and the function called below.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        lines.push_back("cannot read the map: no such file");
        return false;
    }
    // stat() follows symbolic links, so a link to a map passes, while a directory or a pipe is
    // turned away before the reader tries to open it.
    if (!S_ISREG(st.st_mode)) {
        lines.push_back("cannot read the map: not a file");
        return false;
    }
    // The size is tested before loading, so an oversized file is never read into memory. A file of
    // exactly kMaxFileBytes still passes.
    if (static_cast<size_t>(st.st_size) > eng::TmxReader::kMaxFileBytes) {
        // Shifting right by 20 divides by 1048576, so 8388608 bytes would print as 8.
        lines.push_back("cannot read the map: the file is larger than " +
                        std::to_string(eng::TmxReader::kMaxFileBytes >> 20) + " MB");
        return false;
    }
    // Reports are held back until load() returns, because their wording depends on whether the
    // load succeeded.
    std::vector<std::string> reports;
    const bool ok = eng::TmxReader::load(file, map, eng::TmxReader::readFile,
                                         [&reports](const std::string& what) { reports.push_back(what); });
    // After a successful load the reports stay in the list as they are, and main() counts them as
    // problems just like the checker's own.
    for (const std::string& what : reports) lines.push_back(ok ? what : "cannot read the map: " + what);
    return ok;
}

// Returns the exit status, so that main() can report and leave in one statement.
int badArguments(const std::string& why) {
    std::fprintf(stderr, "skarnox-levels: %s\n", why.c_str());
    usage(stderr);
    return 2;
}

}  // namespace

// Arguments are parsed in full before a map is opened, so a bad option after several map names
// still ends with 2 and nothing checked or drawn. Then one mode runs: render, sheet, or the check
// of each map.
int main(int argc, char** argv) {
    int marineSize = sklevels::LevelChecker::kDefaultMarineSize;
    bool screenRules = true;
    std::vector<std::string> files;
    std::vector<std::string> render;
    std::string sheet;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            usage(stdout);
            return 0;
        }
        if (arg == "--marine-size") {
            if (i + 1 >= argc) return badArguments("--marine-size needs a number of pixels");
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            // An empty value needs its own test, since strtol then stops at the terminator just as
            // it does after a good number. With "32px" the end pointer stays on the p and the
            // value is refused. A number too big for long is clamped by strtol and fails the range
            // test, so the cast to int below loses nothing.
            if (*argv[i] == '\0' || *end != '\0' || v < 8 || v > 128)
                return badArguments(std::string("--marine-size must be a whole number from 8 to 128, not \"") +
                                    argv[i] + "\"");
            marineSize = int(v);
        } else if (arg == "--render") {
            // Both operands must exist: with argc 4 and the option at 1, the picture is argument 3
            // and passes; with argc 3 it is missing.
            if (i + 2 >= argc) return badArguments("--render needs a map and a picture file");
            render = {argv[i + 1], argv[i + 2]};
            i += 2;
        } else if (arg == "--sheet") {
            if (i + 1 >= argc) return badArguments("--sheet needs a picture file");
            sheet = argv[++i];
        } else if (arg == "--no-screen-rules") {
            // This drops the checker's screen rules and also the summary line printed for each
            // map.
            screenRules = false;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is not an option, and goes into the list as a file name.
            return badArguments("unknown option \"" + arg + "\"");
        } else {
            files.push_back(arg);
        }
    }
    if (!render.empty()) {
        if (!files.empty()) return badArguments("--render draws one map and checks none");
        std::string error;
        if (!sklevels::MapPreview::render(render[0], render[1], error)) {
            std::fprintf(stderr, "skarnox-levels: %s: cannot render: %s\n", render[0].c_str(), error.c_str());
            return 1;
        }
        std::printf("%s: drawn to %s\n", render[0].c_str(), render[1].c_str());
        return 0;
    }
    if (!sheet.empty()) {
        if (files.empty()) return badArguments("--sheet needs the maps to draw");
        std::string error;
        if (!sklevels::MapPreview::sheet(files, sheet, error)) {
            std::fprintf(stderr, "skarnox-levels: cannot draw the contact sheet: %s\n", error.c_str());
            return 1;
        }
        std::printf("%zu maps drawn to %s\n", files.size(), sheet.c_str());
        return 0;
    }
    if (files.empty()) return badArguments("no map given");

    size_t total = 0;
    for (const std::string& file : files) {
        // The map and its lines are made anew for each file, so nothing carries over from the map
        // before.
        eng::TmxMapData map;
        std::vector<std::string> lines;
        // A map that cannot be read skips the checker but leaves its reason in lines, and the loop
        // goes on to the next map.
        if (readMap(file, map, lines)) {
            sklevels::LevelChecker checker(map, marineSize, screenRules);
            // An object id of 0 marks a problem not tied to one object, so it is printed without
            // the "object N" prefix.
            for (const sklevels::Problem& p : checker.run())
                lines.push_back(p.objectId != 0 ? "object " + std::to_string(p.objectId) + ": " + p.reason : p.reason);
            // The summary goes straight to stdout while the problems wait in lines, so it comes
            // out above them and does not count as a problem.
            if (screenRules) {
                const sklevels::MapSummary& s = checker.summary();
                std::printf(
                    "%s (%s): %d alien%s, %d hole%s, %d floor tiles: %.2f aliens per 100 floor tiles; "
                    "%d VIP box%s for %d aliens and hole waves; %d gold in boxes of coins; "
                    "%.0f%% share a nearest-neighbour offset\n",
                    file.c_str(), s.layout.empty() ? "no layout" : s.layout.c_str(), s.aliens, s.aliens == 1 ? "" : "s",
                    s.holes, s.holes == 1 ? "" : "s", s.floorTiles, s.density(), s.healthBoxes,
                    s.healthBoxes == 1 ? "" : "es", s.threat, s.coins, s.regularity * 100);
            }
        }
        // The file name leads each line, so the output for many maps can be filtered by map.
        for (const std::string& line : lines) std::printf("%s: %s\n", file.c_str(), line.c_str());
        total += lines.size();
    }
    if (total == 0)
        std::printf("%zu map%s checked: all passed\n", files.size(), files.size() == 1 ? "" : "s");
    else
        std::printf("%zu map%s checked: %zu problem%s\n", files.size(), files.size() == 1 ? "" : "s", total,
                    total == 1 ? "" : "s");
    // An unreadable map has added at least its own line when readMap() refused it by its kind or
    // size, so it gives 1 like a failed check; 2 is kept for the command line.
    return total == 0 ? 0 : 1;
}
