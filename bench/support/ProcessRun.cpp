/*
 * Starts a program with posix_spawn, waits for it with wait4 and fills a ProcessRun from its exit
 * status and resource usage. The runner variant only puts the runner's path in front of the
 * arguments. A spawn or wait that fails returns the defaults, with ok false and status -1.
 */
#include "ProcessRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

extern char** environ;

ProcessRun runRunner(const std::vector<std::string>& args, const std::vector<int>& okStatuses) {
    std::vector<std::string> all = {SKARNOX_RUNNER};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(std::move(all), okStatuses);
}

ProcessRun runProgram(std::vector<std::string> all, const std::vector<int>& okStatuses) {
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must stay unchanged until the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!started) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    auto secondsOf = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    run.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    // A process ended by a signal keeps status -1 and ok false, though its times and memory are
    // filled in.
    if (WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
        run.ok = std::find(okStatuses.begin(), okStatuses.end(), run.status) != okStatuses.end();
    }
    return run;
}

TempFolder::TempFolder() {
    char name[] = "/tmp/skarnox-bench-XXXXXX";
    // mkdtemp replaces the X's in `name` itself; on failure the path is empty.
    path_ = ::mkdtemp(name) ? name : "";
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The prefix check keeps an empty path from reaching remove_all, and the error code keeps the
    // destructor from throwing.
    if (path_.rfind("/tmp/skarnox-bench-", 0) == 0) std::filesystem::remove_all(path_, ignored);
}
