// skarnox-campaign: the bot plays the whole campaign (levels 1 to 26 on one profile) and reports
// a table per level. Exit status: 0 every level won (with --doc: the report written), 1 some
// level not won, 2 bad arguments or a runner that cannot be run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/tilemap/TmxReader.h"
#include "tools/campaign/Campaign.h"
#include "tools/campaign/CampaignReport.h"
#include "engine/base/Log.h"

namespace {

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: skarnox-campaign --runner SKARNOX [--content DIR] [--no-shop | --doc FILE]\n"
                 "The bot plays levels 1 to 26 in order on one fresh profile, spending its gold in the shop\n"
                 "between levels (or not, with --no-shop), and prints a table of the levels.\n"
                 "  --runner SKARNOX  the game's runner\n"
                 "  --content DIR     its content pack (default: the build's)\n"
                 "  --no-shop         the starter marine throughout, no shopping\n"
                 "  --doc FILE        play both campaigns and write the report (markdown) to FILE\n");
}

// Prints the reason and the usage to stderr and hands back exit status 2, so that main can return
// the call directly.
int badArguments(const std::string& why) {
    std::fprintf(stderr, "skarnox-campaign: %s\n", why.c_str());
    usage(stderr);
    return 2;
}

// Gives one entry per level, in level order. A map that does not load still adds an empty summary,
// because the report finds level n at index n - 1 and a gap would shift the levels after it.
std::vector<MapSummary> readMaps(const std::string& content) {
    std::vector<MapSummary> maps;
    for (int level = 1; level <= Campaign::kLevels; ++level) {
        MapSummary m;
        eng::TmxMapData map;
        const std::string file = content + "/resources/tileset/map" + std::to_string(level) + ".tmx";
        if (eng::TmxReader::load(file, map, eng::TmxReader::readFile, [](const std::string&) {})) {
            m.layout = eng::valueAt(map.properties, "layout").asString();
            if (const eng::TmxObjectGroup* mission = map.objectGroup("mission")) {
                m.mission = eng::valueAt(mission->properties, "type").asString();
                for (const eng::TmxObject& o : mission->objects) {
                    // An object with both properties counts once, as an alien.
                    if (o.has("monster")) ++m.aliens;
                    else if (o.has("hole")) ++m.holes;
                }
            }
        }
        maps.push_back(m);
    }
    return maps;
}

// The options come in by value, so setting the shop flag here does not reach the caller, which
// passes the same options for both campaigns.
bool play(CampaignOptions options, bool shop, std::vector<LevelRow>& rows) {
    options.shop = shop;
    std::string error;
    if (!Campaign::play(options, rows, error)) {
        std::fprintf(stderr, "skarnox-campaign: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool allWon(const std::vector<LevelRow>& rows) {
    for (const LevelRow& r : rows)
        if (!r.completed) return false;
    // The count matters too: an empty or short list has no lost level in it but is not a campaign
    // won.
    return rows.size() == static_cast<size_t>(Campaign::kLevels);
}

}  // namespace

int main(int argc, char** argv) {
    // The profile store's own log lines are of no use here.
    eng::Log::setEchoToStderr(false);
    CampaignOptions options;
    bool shop = true;
    std::string doc;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it. At the end of the
        // list it prints the complaint itself and gives null, so the callers just return 2.
        auto value = [&](const char* what) -> const char* { return i + 1 < argc ? argv[++i] : (badArguments(std::string(arg) + " needs " + what), nullptr); };
        if (arg == "-h" || arg == "--help") {
            usage(stdout);
            return 0;
        } else if (arg == "--runner") {
            const char* v = value("a program");
            if (!v) return 2;
            options.runner = v;
        } else if (arg == "--content") {
            const char* v = value("a folder");
            if (!v) return 2;
            options.content = v;
        } else if (arg == "--doc") {
            const char* v = value("a file");
            if (!v) return 2;
            doc = v;
        } else if (arg == "--no-shop") {
            shop = false;
        } else {
            return badArguments("unknown argument \"" + arg + "\"");
        }
    }
    if (options.runner.empty()) return badArguments("no --runner given");
    if (!doc.empty() && !shop) return badArguments("--doc plays both campaigns; leave out --no-shop");
    // The runner is checked before the temporary folder is made, so a mistyped path ends here as a
    // bad argument and not in the middle of a campaign.
    if (::access(options.runner.c_str(), X_OK) != 0) return badArguments("cannot run \"" + options.runner + "\"");
    // This default is used for reading the maps alone. options.content stays empty, so no
    // --content is passed on and the runner picks its own pack.
    const std::string content = options.content.empty() ? SKARNOX_CONTENT_DIR : options.content;

    // The campaign's profile lives in a folder of its own, gone when the campaign ends.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "skarnox-campaign-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern, so the folder's path can be read
    // from it only after this call.
    if (!::mkdtemp(pattern.data())) return badArguments("cannot make a temporary folder");
    const std::filesystem::path work = pattern;
    options.profile = (work / "profile.db").string();
    // Removes the folder on each return from main below, failed campaigns included. It uses the
    // error code form of remove_all, as a destructor must not throw.
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code e;
            std::filesystem::remove_all(dir, e);
        }
    } cleanup{work};

    const std::vector<MapSummary> maps = readMaps(content);
    std::vector<LevelRow> withShop, withoutShop;
    if (doc.empty()) {
        // A single campaign fills just the list that belongs to it; the other stays empty.
        std::vector<LevelRow>& rows = shop ? withShop : withoutShop;
        if (!play(options, shop, rows)) return 2;
        std::fputs(CampaignReport::table(rows, maps).c_str(), stdout);
        return allWon(rows) ? 0 : 1;
    }
    // The campaigns run one after the other on the same profile path, which works because
    // Campaign::play deletes that file first. If the first fails, the second is not started.
    if (!play(options, true, withShop) || !play(options, false, withoutShop)) return 2;
    std::ofstream out(doc, std::ios::trunc);
    out << CampaignReport::document(withShop, withoutShop, maps);
    // The text may still sit in the stream's buffer, so a write error, such as a full disk, may
    // show only at the flush. It is checked before the summary line names the report.
    if (!out.flush()) {
        std::fprintf(stderr, "skarnox-campaign: cannot write %s\n", doc.c_str());
        return 2;
    }
    const CampaignTargets t = CampaignTargets::measure(withShop, withoutShop);
    std::printf("campaign: with the shop %d of 26 won, mean rating %.2f over 1-6 and %.2f over 19-26; "
                "without the shop %d of levels 19-26 lost; targets %s; report in %s\n",
                t.wonWithShop, t.ratingEarly, t.ratingLate, t.lostLateWithoutShop, t.met() ? "met" : "NOT met",
                doc.c_str());
    // With --doc the status tells that the report was written; lost levels and missed targets do
    // not change it.
    return 0;
}
