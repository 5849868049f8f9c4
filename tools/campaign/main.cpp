// skarnox-campaign: the bots play the whole campaign (levels 1 to 26 on one profile) and report a
// table per level. With --doc it plays every campaign of the balance (both bots, every shop
// policy, 5 seed sets) and the marine trials, each in a process of its own (this program again,
// --rows), a few at a time, and writes the report. Exit status: 0 every level won (with --doc:
// the report written), 1 some level not won, 2 bad arguments or a runner that cannot be run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/tilemap/TmxReader.h"
#include "tools/campaign/Campaign.h"
#include "tools/campaign/CampaignReport.h"

// POSIX leaves this declaration to the program. runJobs hands it to posix_spawn so that the
// workers inherit this process's environment.
extern char** environ;

namespace {

// Steps of 100 are wider than the 26 levels, so no two campaign sets share a seed: level 26 plays
// on 26, 126 and so on up to 426.
const std::vector<int> kSeedOffsets = {0, 100, 200, 300, 400};

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: skarnox-campaign --runner SKARNOX [--content DIR] [--bot human|plain]\n"
                 "                        [--policy marines|health|strongest|none] [--seeds OFFSET]\n"
                 "                        [--trial MARINE:RATE] [--rows FILE] | --doc FILE [--jobs N]\n"
                 "The bot plays levels 1 to 26 in order on one fresh profile, spending its gold in the shop\n"
                 "before each level by the policy, and prints a table of the levels.\n"
                 "  --runner SKARNOX  the game's runner\n"
                 "  --content DIR     its content pack (default: the build's)\n"
                 "  --bot NAME        human: the bot that plays as a person does (the default); plain: today's bot\n"
                 "  --policy NAME     the shop policy (default marines)\n"
                 "  --no-shop         the same as --policy none\n"
                 "  --seeds OFFSET    level N plays on seed N + OFFSET (default 0)\n"
                 "  --trial M:R       instead of the campaign, levels 19-26 thrice each, marine M at health rate R\n"
                 "  --rows FILE       write the rows, tab-separated, to FILE instead of a table\n"
                 "  --doc FILE        play the whole balance and write the report (markdown) to FILE\n"
                 "  --jobs N          with --doc, this many campaigns at once (default 4)\n");
}

// Returns the exit status, so a caller can write the message and leave in one statement.
int badArguments(const std::string& why) {
    std::fprintf(stderr, "skarnox-campaign: %s\n", why.c_str());
    usage(stderr);
    return 2;
}

// Gives one entry per level in level order, so level N is at index N - 1. A map that fails to load
// still gets its entry, left blank, which keeps the later ones in place.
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
                    // An object with both properties counts as an alien and not as a hole.
                    if (o.has("monster"))
                        ++m.aliens;
                    else if (o.has("hole"))
                        ++m.holes;
                }
            }
        }
        maps.push_back(m);
    }
    return maps;
}

bool allWon(const std::vector<LevelRow>& rows) {
    for (const LevelRow& r : rows)
        if (!r.completed) return false;
    // The loop alone would pass an empty or short list, so the number of rows must match the
    // number of levels as well.
    return rows.size() == static_cast<size_t>(Campaign::kLevels);
}

// One piece of the balance, played by a worker process.
struct Job {
    // The whole command line; args[0] is the program to start.
    std::vector<std::string> args;
    // Where the worker leaves its rows for writeDoc to read back. It also names the job when the
    // worker fails.
    std::string rowsFile;
    CampaignRun campaign;
    // Set for a marine trial, and then `campaign` is left at its defaults and not used.
    std::optional<TrialRun> trial;
};

// Runs the jobs, at most `jobs` at a time; false (with the failing job's name) when one fails.
bool runJobs(std::vector<Job>& all, int jobs, std::string& failed) {
    // Maps each live worker to its index in `all`, so that an ended pid leads back to its job.
    std::map<pid_t, size_t> running;
    size_t next = 0;
    bool ok = true;
    while (next < all.size() || !running.empty()) {
        // Fills every free slot before waiting. After a failure nothing new starts, but the
        // workers already running are still waited for.
        while (ok && next < all.size() && static_cast<int>(running.size()) < jobs) {
            std::vector<char*> argv;
            // The pointers borrow the strings held in `all`, which stay put during the spawn. The
            // cast is there because posix_spawn takes non-const char pointers; the list must end
            // in a null.
            for (const std::string& a : all[next].args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            pid_t pid = 0;
            if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
                failed = all[next].args[0];
                return false;
            }
            running[pid] = next++;
        }
        if (running.empty()) break;
        int raw = 0;
        // Takes whichever child ends first, so its slot is refilled without waiting for slower
        // ones.
        pid_t pid = ::wait(&raw);
        if (pid < 0) return false;
        auto it = running.find(pid);
        // A child that was not started here is passed over.
        if (it == running.end()) continue;
        // Exit 1 is a campaign with a level not won: a result like any other.
        if (!WIFEXITED(raw) || WEXITSTATUS(raw) > 1) {
            ok = false;
            failed = all[it->second].rowsFile;
        }
        running.erase(it);
        // Marks the jobs not yet started as done with, so the outer loop ends once the running
        // ones are reaped.
        if (!ok) next = all.size();
    }
    return ok;
}

// Reads back what a worker wrote with Campaign::write. The stream is tested after the read, so a
// file that could not be opened gives false before any parsing.
bool readRows(const std::string& file, std::vector<LevelRow>& rows) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return in && Campaign::read(text.str(), rows);
}

// Builds the list of jobs, runs them, gathers their rows and writes the report. Each seed set has
// 4 human campaigns, 1 plain one and 6 trials, so 5 sets make 55 jobs. From `options` it uses the
// runner and the content folder; bot, policy and seeds are set per job. The row files lie in
// `work`, which main removes after this returns.
int writeDoc(const CampaignOptions& options, const std::string& content, const std::filesystem::path& work,
             const std::string& doc, int jobs) {
    std::error_code ec;
    // posix_spawn does not search PATH, so the workers need this program's real path and not
    // whatever name it was called by. The link is Linux's own.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) return badArguments("cannot find this program's own file");
    std::vector<Job> all;
    // Appends a job and returns a pointer into `all`. The next call may move the vector's
    // contents, so the pointer must be used before then, as each caller here does.
    auto job = [&](std::vector<std::string> extra, const std::string& name) {
        Job j;
        j.rowsFile = (work / (name + ".rows")).string();
        j.args = {self, "--runner", options.runner};
        // Passed on only when it was given, so that otherwise the worker falls back on its own
        // default in the same way.
        if (!options.content.empty()) j.args.insert(j.args.end(), {"--content", options.content});
        j.args.insert(j.args.end(), extra.begin(), extra.end());
        j.args.insert(j.args.end(), {"--rows", j.rowsFile});
        all.push_back(j);
        return &all.back();
    };
    for (int seed : kSeedOffsets) {
        const std::string s = std::to_string(seed);
        for (ShopPolicy::Kind policy : {ShopPolicy::Kind::Marines, ShopPolicy::Kind::Health,
                                        ShopPolicy::Kind::Strongest, ShopPolicy::Kind::None}) {
            // The name carries bot, policy and seed offset, as in human-marines-100.rows, so no
            // two workers write the same file.
            Job* j = job({"--bot", "human", "--policy", ShopPolicy::name(policy), "--seeds", s},
                         std::string("human-") + ShopPolicy::name(policy) + "-" + s);
            j->campaign = {CampaignBot::Human, policy, seed, {}};
        }
        Job* plain = job({"--bot", "plain", "--policy", "marines", "--seeds", s}, "plain-marines-" + s);
        plain->campaign = {CampaignBot::Plain, ShopPolicy::Kind::Marines, seed, {}};
        // Pairs of marine and health rate. Marines 0 to 4 at rate 1 compare the guns; marine 1
        // comes again at the top rate, so that those two trials differ in health alone.
        std::vector<std::pair<int, int>> trials = {{0, 1}, {1, 1}, {2, 1},
                                                   {3, 1}, {4, 1}, {1, ShopPolicy::kTopHealthRate}};
        for (auto [marine, rate] : trials) {
            Job* t =
                job({"--bot", "human", "--seeds", s, "--trial", std::to_string(marine) + ":" + std::to_string(rate)},
                    "trial-" + std::to_string(marine) + "-" + std::to_string(rate) + "-" + s);
            t->trial = TrialRun{marine, rate, seed, {}};
        }
    }
    std::string failed;
    if (!runJobs(all, jobs, failed)) {
        std::fprintf(stderr, "skarnox-campaign: a worker failed (%s)\n", failed.c_str());
        return 2;
    }
    CampaignResults results;
    results.seedOffsets = kSeedOffsets;
    results.maps = readMaps(content);
    // Goes through the jobs in the order they were listed, not the order they finished, so the
    // report's input does not depend on timing.
    for (Job& j : all) {
        std::vector<LevelRow> rows;
        if (!readRows(j.rowsFile, rows)) {
            std::fprintf(stderr, "skarnox-campaign: cannot read %s\n", j.rowsFile.c_str());
            return 2;
        }
        if (j.trial) {
            j.trial->rows = rows;
            results.trials.push_back(*j.trial);
        } else {
            j.campaign.rows = rows;
            results.campaigns.push_back(j.campaign);
        }
    }
    std::ofstream out(doc, std::ios::trunc);
    out << CampaignReport::document(results);
    // Output is buffered, so a full disk may show only at the flush; the stream is tested after
    // it.
    if (!out.flush()) {
        std::fprintf(stderr, "skarnox-campaign: cannot write %s\n", doc.c_str());
        return 2;
    }
    int met = 0;
    const std::vector<Target> targets = CampaignReport::targets(results);
    for (const Target& t : targets) met += t.met() ? 1 : 0;
    std::printf("campaign: %d of %zu targets met in every seed set; report in %s\n", met, targets.size(), doc.c_str());
    for (const Target& t : targets)
        if (!t.met()) std::printf("campaign: NOT met: %s\n", t.name.c_str());
    return 0;
}

// Splits at the first colon: "1:16" gives marine 1 at rate 16. An empty or non-numeric half makes
// stoi throw, which becomes false, and "3:0" fails the range test. The outputs may have been
// changed even when the result is false.
bool parseTrial(const std::string& v, int& marine, int& rate) {
    const size_t colon = v.find(':');
    if (colon == std::string::npos) return false;
    try {
        marine = std::stoi(v.substr(0, colon));
        rate = std::stoi(v.substr(colon + 1));
    } catch (...) {
        return false;
    }
    return marine >= 0 && marine <= 4 && rate >= 1 && rate <= ShopPolicy::kTopHealthRate;
}

}  // namespace

int main(int argc, char** argv) {
    // The profile store's own log lines are of no use here.
    eng::Log::setEchoToStderr(false);
    CampaignOptions options;
    std::string doc, rowsFile;
    std::optional<std::pair<int, int>> trial;
    int jobs = 4;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            usage(stdout);
            return 0;
        }
        // Handled before the test for a following value, because this option takes none and may
        // come last.
        if (arg == "--no-shop") {
            options.policy = ShopPolicy::Kind::None;
            continue;
        }
        // Every option from here on needs a value, so a last argument is either a known option
        // without one or an unknown word; the message tells them apart.
        if (i + 1 >= argc)
            return badArguments(arg == "--runner" || arg == "--content" || arg == "--doc" || arg == "--rows" ||
                                        arg == "--bot" || arg == "--policy" || arg == "--seeds" || arg == "--trial" ||
                                        arg == "--jobs"
                                    ? arg + " needs a value"
                                    : "unknown argument \"" + arg + "\"");
        const std::string v = argv[++i];
        if (arg == "--runner") {
            options.runner = v;
        } else if (arg == "--content") {
            options.content = v;
        } else if (arg == "--doc") {
            doc = v;
        } else if (arg == "--rows") {
            rowsFile = v;
        } else if (arg == "--bot") {
            if (v != "human" && v != "plain") return badArguments("--bot wants human or plain, not \"" + v + "\"");
            options.bot = v == "human" ? CampaignBot::Human : CampaignBot::Plain;
        } else if (arg == "--policy") {
            std::optional<ShopPolicy::Kind> p = ShopPolicy::parse(v);
            if (!p) return badArguments("--policy wants marines, health, strongest or none, not \"" + v + "\"");
            options.policy = *p;
        } else if (arg == "--seeds" || arg == "--jobs") {
            // Stays at -1 for anything that is not a whole number, and the range test below then
            // refuses it. `used` catches trailing text such as "12x", which stoi alone would
            // accept as 12.
            int n = -1;
            try {
                size_t used = 0;
                n = std::stoi(v, &used);
                if (used != v.size()) n = -1;
            } catch (...) {
            }
            // An offset may be 0, but at least one job must run at a time, or runJobs would start
            // nothing.
            if (n < (arg == "--jobs" ? 1 : 0) || n > 100000)
                return badArguments(arg + " wants a number, not \"" + v + "\"");
            (arg == "--jobs" ? jobs : options.seedOffset) = n;
        } else if (arg == "--trial") {
            int marine = 0, rate = 0;
            if (!parseTrial(v, marine, rate))
                return badArguments("--trial wants MARINE:RATE (0-4, 1-16), not \"" + v + "\"");
            trial = std::make_pair(marine, rate);
        } else {
            return badArguments("unknown argument \"" + arg + "\"");
        }
    }
    if (options.runner.empty()) return badArguments("no --runner given");
    if (!doc.empty() && (trial || !rowsFile.empty()))
        return badArguments("--doc plays everything; leave out --trial and --rows");
    // Checked up front, so a wrong path is reported once here and not by each worker.
    if (::access(options.runner.c_str(), X_OK) != 0) return badArguments("cannot run \"" + options.runner + "\"");
    // The resolved folder is for reading the maps; options.content keeps what was given, empty or
    // not.
    const std::string content = options.content.empty() ? SKARNOX_CONTENT_DIR : options.content;

    // The campaign's profile and the workers' rows live in a folder of their own, gone when the
    // campaign ends.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "skarnox-campaign-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, which then holds the new folder's name.
    // Each process gets its own folder, so workers running side by side do not share a profile.
    if (!::mkdtemp(pattern.data())) return badArguments("cannot make a temporary folder");
    const std::filesystem::path work = pattern;
    options.profile = (work / "profile.db").string();
    // The destructor runs on every return below, the failing ones included. It uses the error_code
    // form of remove_all so that a failed removal is not thrown from a destructor.
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code e;
            std::filesystem::remove_all(dir, e);
        }
    } cleanup{work};

    if (!doc.empty()) return writeDoc(options, content, work, doc, jobs);

    std::vector<LevelRow> rows;
    std::string error;
    if (trial) {
        // Levels 19 to 26, with the plays of one level next to each other in the rows.
        for (int level = CampaignReport::kLateFirst; level <= Campaign::kLevels; ++level)
            for (int play = 0; play < Campaign::kTrialPlays; ++play) {
                LevelRow row;
                if (!Campaign::trial(options, level, play, trial->first, trial->second, row, error)) {
                    std::fprintf(stderr, "skarnox-campaign: %s\n", error.c_str());
                    return 2;
                }
                rows.push_back(row);
            }
    } else if (!Campaign::play(options, rows, error)) {
        std::fprintf(stderr, "skarnox-campaign: %s\n", error.c_str());
        return 2;
    }
    // Only the table needs the maps, so a worker run with --rows does not read them.
    if (rowsFile.empty()) {
        std::fputs(CampaignReport::table(rows, readMaps(content)).c_str(), stdout);
    } else {
        std::ofstream out(rowsFile, std::ios::trunc);
        out << Campaign::write(rows);
        if (!out.flush()) {
            std::fprintf(stderr, "skarnox-campaign: cannot write %s\n", rowsFile.c_str());
            return 2;
        }
    }
    // A finished trial exits with 0 whatever its levels came to; allWon would refuse it anyway, as
    // it does not have one row per level.
    return trial || allWon(rows) ? 0 : 1;
}
