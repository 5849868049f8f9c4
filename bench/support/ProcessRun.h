#pragma once
// Runs the game's runner as a new process, measured from outside: wall time from the spawn to the
// process's exit, and the process's own peak resident memory (wait4's ru_maxrss), so neither the
// benchmark's own memory nor anything it keeps loaded between runs counts.
#include <string>
#include <vector>

struct ProcessRun {
    bool ok = false;  // started and exited with an expected status
    int status = -1;  // exit code
    double seconds = 0;
    double cpuSeconds = 0;  // the process's own user and system time
    double peakRssMiB = 0;
};

// Runs a program (argv[0] a path) with stdout and stderr thrown away. ok when it exited with one of
// `okStatuses`.
[[nodiscard]] ProcessRun runProgram(std::vector<std::string> argv, const std::vector<int>& okStatuses = {0});
// The same for SKARNOX_RUNNER with these arguments.
[[nodiscard]] ProcessRun runRunner(const std::vector<std::string>& args, const std::vector<int>& okStatuses = {0});

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
