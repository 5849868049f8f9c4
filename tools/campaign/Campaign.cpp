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
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return false;
    }
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int raw = 0;
    if (::waitpid(pid, &raw, 0) != pid || !WIFEXITED(raw)) return false;
    status = WEXITSTATUS(raw);
    return true;
}

bool readReport(const std::string& out, int level, LevelRow& row) {
    static const std::regex done(R"(AUTOPLAY level (\d+): (COMPLETED|LOST) rating (\d+) seconds (\d+) kills (\d+) health (-?\d+))");
    static const std::regex timeout(R"(AUTOPLAY level (\d+): TIMEOUT after \d+ (frames|game minutes))");
    std::smatch m;
    if (std::regex_search(out, m, done) && std::stoi(m[1]) == level) {
        row.completed = m[2] == "COMPLETED";
        row.rating = std::stoi(m[3]);
        row.seconds = std::stoi(m[4]);
        row.kills = std::stoi(m[5]);
        row.health = std::max(0, std::stoi(m[6]));
        return true;
    }
    if (std::regex_search(out, m, timeout) && std::stoi(m[1]) == level) {
        row.timedOut = true;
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

bool Campaign::play(const CampaignOptions& options, std::vector<LevelRow>& rows, std::string& error) {
    std::error_code ec;
    std::filesystem::remove(options.profile, ec);
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setAppName("Skarnox");
    store.setFile(options.profile);
    Definition::init();
    (void)store.close();
    rows.clear();
    for (int level = 1; level <= kLevels; ++level) {
        LevelRow row;
        row.level = level;
        if (options.shop) row.bought = joined(ShopPolicy::spend());
        row.gun = "marine " + std::to_string(Definition::getCurrMarine());
        const int before = Definition::getMoney();
        if (!store.close()) {
            error = "cannot write the profile " + options.profile;
            return false;
        }
        std::vector<std::string> args = {options.runner, "--headless", "--autoplay", "--level", std::to_string(level),
                                         "--seed", std::to_string(level), "--frames", std::to_string(options.frameBound),
                                         "--profile", options.profile};
        if (!options.content.empty()) args.insert(args.end(), {"--content", options.content});
        int status = 0;
        std::string out;
        if (!runProgram(args, status, out)) {
            error = "cannot run " + options.runner;
            return false;
        }
        if (status > 3 || !readReport(out, level, row)) {
            error = "level " + std::to_string(level) + ": the runner answered (exit " + std::to_string(status) +
                    "): " + out;
            return false;
        }
        row.purse = Definition::getMoney();
        row.gold = row.purse - before;
        rows.push_back(row);
    }
    (void)store.close();
    return true;
}
