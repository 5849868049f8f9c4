/*
 * Plays the campaign by starting the runner program once per attempt and turning the report line
 * it prints into a table row. The profile file links the two processes: this side shops or sets up
 * the gun, closes the store so that the profile is written, and only then starts the runner. The
 * money is read before and after each run to tell what it earned. The rows can be written as
 * tab-separated text and read back.
 */
#include "tools/campaign/Campaign.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include "engine/store/SettingsStore.h"
#include "game/data/Definition.h"
#include "tools/campaign/ShopPolicy.h"

extern char** environ;

namespace {

// Runs a program with these arguments (no shell in between); its exit status and standard output.
bool runProgram(const std::vector<std::string>& args, int& status, std::string& out) {
    // False means the program couldn't be started or didn't exit normally; any exit status it
    // returns itself counts as a run.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // argv points into the strings of args, which must stay unchanged until the spawn, and it
    // needs the closing null. posix_spawn doesn't search PATH, so args[0] has to be a path.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // Once the spawn is done, the parent must also close its write end, or the read loop below
    // would never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return false;
    }
    char buf[4096];
    // The output is drained before the wait: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int raw = 0;
    if (::waitpid(pid, &raw, 0) != pid || !WIFEXITED(raw)) return false;
    status = WEXITSTATUS(raw);
    return true;
}

// Accepts a report only if it names the level asked for. Without one it returns false and leaves
// the row untouched.
bool readReport(const std::string& out, int level, int frameBound, LevelRow& row) {
    static const std::regex done(
        R"(AUTOPLAY level (\d+): (COMPLETED|LOST) rating (\d+) seconds (\d+) kills (\d+) health (-?\d+))");
    static const std::regex timeout(R"(AUTOPLAY level (\d+): TIMEOUT after \d+ (frames|game minutes))");
    std::smatch m;
    if (std::regex_search(out, m, done) && std::stoi(m[1]) == level) {
        row.completed = m[2] == "COMPLETED";
        row.rating = std::stoi(m[3]);
        row.seconds = std::stoi(m[4]);
        row.kills = std::stoi(m[5]);
        // A health below zero is stored as 0, so -12 becomes 0.
        row.health = std::max(0, std::stoi(m[6]));
        return true;
    }
    if (std::regex_search(out, m, timeout) && std::stoi(m[1]) == level) {
        row.timedOut = true;
        // A timeout is charged the whole frame bound at 60 frames a second, whatever number its
        // line gives: 3600 frames make 60 seconds.
        row.seconds = frameBound / 60;
        return true;
    }
    return false;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : ", ") + p;
    return s;
}

}  // namespace

namespace {

// Fills in only what the report tells; attempts, gold and purse are left to the caller.
bool playOnce(const CampaignOptions& options, int level, int seed, LevelRow& row, std::string& error) {
    std::vector<std::string> args = {options.runner,
                                     "--headless",
                                     options.bot == CampaignBot::Human ? "--autoplay-human" : "--autoplay",
                                     "--level",
                                     std::to_string(level),
                                     "--seed",
                                     std::to_string(seed),
                                     "--frames",
                                     std::to_string(options.frameBound),
                                     "--profile",
                                     options.profile};
    if (!options.content.empty()) args.insert(args.end(), {"--content", options.content});
    int status = 0;
    std::string out;
    if (!runProgram(args, status, out)) {
        error = "cannot run " + options.runner;
        return false;
    }
    // An exit status up to 3 is no error in itself, but a report must be found too. Lost and
    // timed-out levels thus count as played, and the caller decides whether to try again.
    if (status > 3 || !readReport(out, level, options.frameBound, row)) {
        error =
            "level " + std::to_string(level) + ": the runner answered (exit " + std::to_string(status) + "): " + out;
        return false;
    }
    return true;
}

// Removes the old profile before the store is pointed at its path, so nothing carries over from an
// earlier campaign. The error code overload keeps a file that isn't there from throwing.
void openFresh(const std::string& profile) {
    std::error_code ec;
    std::filesystem::remove(profile, ec);
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setAppName("Skarnox");
    store.setFile(profile);
    Definition::init();
}

}  // namespace

// On failure, rows keeps the levels finished so far, without the one in progress.
bool Campaign::play(const CampaignOptions& options, std::vector<LevelRow>& rows, std::string& error) {
    eng::SettingsStore& store = eng::SettingsStore::instance();
    openFresh(options.profile);
    (void)store.close();
    rows.clear();
    for (int level = 1; level <= kLevels; ++level) {
        LevelRow row;
        row.level = level;
        std::vector<std::string> bought;
        // Stops at the first completed attempt. A level still lost after kAttempts gets its row
        // all the same, and the campaign moves on.
        for (int attempt = 0; attempt < kAttempts && !row.completed; ++attempt) {
            // Shopping comes before every attempt, so gold from a lost one can help the next. The
            // purchases of all attempts are gathered in one list.
            for (const std::string& b : ShopPolicy::spend(options.policy)) bought.push_back(b);
            row.gun = "marine " + std::to_string(Definition::getCurrMarine());
            row.healthRate = Definition::getRateHeath();
            // Taken after the shopping, so that gold counts what the run brought in and not what
            // was spent.
            const int before = Definition::getMoney();
            if (!store.close()) {
                error = "cannot write the profile " + options.profile;
                return false;
            }
            // Each attempt reports afresh; one that runs out of frames took them all.
            row.completed = row.timedOut = false;
            row.rating = row.seconds = row.kills = row.health = 0;
            // Retries get seeds kAttemptSeeds apart: level 3 with offset 0 starts with seed 3 and
            // tries again with 3 + kAttemptSeeds. The same options thus repeat the same seeds.
            if (!playOnce(options, level, level + options.seedOffset + attempt * kAttemptSeeds, row, error))
                return false;
            row.attempts = attempt + 1;
            row.playSeconds += row.seconds;
            row.gold += Definition::getMoney() - before;
        }
        row.bought = joined(bought);
        row.purse = Definition::getMoney();
        rows.push_back(row);
    }
    (void)store.close();
    return true;
}

// Plays one level once from a fresh profile with a given gun and health rate, without any
// shopping.
bool Campaign::trial(const CampaignOptions& options, int level, int play, int marine, int healthRate, LevelRow& row,
                     std::string& error) {
    eng::SettingsStore& store = eng::SettingsStore::instance();
    openFresh(options.profile);
    // Marine 0 is used as the fresh profile has it; any other is unlocked first and given five
    // lots of ammo.
    if (marine != 0) {
        Definition::unlockMarine(marine);
        Definition::addAmmo(marine, 5 * ShopPolicy::kAmmoLot);
    }
    Definition::setCurrMarine(marine);
    Definition::setRateHeath(healthRate);
    Definition::reloadArrMarine();
    row = {};
    row.level = level;
    row.gun = "marine " + std::to_string(marine);
    row.healthRate = healthRate;
    const int before = Definition::getMoney();
    if (!store.close()) {
        error = "cannot write the profile " + options.profile;
        return false;
    }
    // play takes the place of the attempt number, so play 0 uses the same seed as the first
    // attempt at this level in a campaign.
    if (!playOnce(options, level, level + options.seedOffset + play * kAttemptSeeds, row, error)) return false;
    row.attempts = 1;
    row.playSeconds = row.seconds;
    row.gold = Definition::getMoney() - before;
    row.purse = Definition::getMoney();
    (void)store.close();
    return true;
}

// One line a row: twelve numbers, then gun and purchases, parted by tabs. The order has to match
// the pattern and the field table in read.
std::string Campaign::write(const std::vector<LevelRow>& rows) {
    std::string out;
    for (const LevelRow& r : rows) {
        for (int v : {r.level, int(r.completed), int(r.timedOut), r.rating, r.seconds, r.kills, r.health, r.attempts,
                      r.playSeconds, r.gold, r.purse, r.healthRate})
            out += std::to_string(v) + "\t";
        out += r.gun + "\t" + r.bought + "\n";
    }
    return out;
}

// Strict: a malformed line, or a last line without its newline, returns false with the rows before
// it already stored. Empty text is a valid table of no rows.
bool Campaign::read(const std::string& text, std::vector<LevelRow>& rows) {
    static const std::regex line(
        R"((-?\d+)\t(\d)\t(\d)\t(-?\d+)\t(-?\d+)\t(-?\d+)\t(-?\d+)\t(-?\d+)\t(-?\d+)\t(-?\d+)\t(-?\d+)\t(-?\d+)\t([^\t\n]*)\t([^\t\n]*))");
    rows.clear();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) return false;
        std::smatch m;
        const std::string one = text.substr(at, end - at);
        if (!std::regex_match(one, m, line)) return false;
        LevelRow r;
        // Column i is match group i + 1, as group 0 is the whole line: index 3, the rating, reads
        // group 4. The two null entries are the flags, which are set separately below.
        int* fields[] = {&r.level,  nullptr,     nullptr,        &r.rating, &r.seconds, &r.kills,
                         &r.health, &r.attempts, &r.playSeconds, &r.gold,   &r.purse,   &r.healthRate};
        for (size_t i = 0; i < 12; ++i)
            if (fields[i]) *fields[i] = std::stoi(m[i + 1]);
        r.completed = m[2] == "1";
        r.timedOut = m[3] == "1";
        r.gun = m[13];
        r.bought = m[14];
        rows.push_back(r);
        at = end + 1;
    }
    return true;
}
