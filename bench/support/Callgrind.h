#pragma once
// Instruction counts beside the times. Wall time on a shared machine says little; what a range of
// frames costs in instructions says what the code costs, on any machine. A benchmark marks the
// frames it counts with countFrom() and countTo(name); outside valgrind the marks do nothing. Once
// its timed runs are over, it runs itself (or a program of its own) again under callgrind, with
// nothing counted before the first mark (and nothing instrumented, so the frames leading up to the
// range run at valgrind's plain speed), and reads the main thread's count of each named range back.
// The main thread is the game's thread: the GL driver's rasterisers and the sound are not in it.
#include <map>
#include <string>
#include <vector>

// Whether this process runs under valgrind (then a benchmark counts its range and stops).
bool underCallgrind();
// Counting starts here, from zero.
void countFrom();
// Counting of the range begun by countFrom stops here, and the count is kept under `name`.
void countTo(const std::string& name);

struct InstructionCounts {
    bool ok = false;
    // The main thread's instructions of each named range.
    std::map<std::string, double> ranges;
    double of(const std::string& name) const {
        auto it = ranges.find(name);
        return it == ranges.end() ? 0 : it->second;
    }
};

// Runs a program under callgrind, counting from the start (fromStart: the whole run's main thread
// is kept under "run") or only between its own marks. `before` goes ahead of valgrind on the
// command line (xvfb-run and its options); `env` are set for the run only, as NAME=VALUE. The run
// counts when it exits with one of `okStatuses`.
InstructionCounts countInstructions(const std::vector<std::string>& argv, bool fromStart,
                                    const std::vector<std::string>& before = {},
                                    const std::vector<std::string>& env = {}, const std::vector<int>& okStatuses = {0});
// This benchmark program once more under callgrind, running only the benchmarks matching
// `filter`, once. Counted once a process: the same filter and settings again give the counts of the
// first run.
const InstructionCounts& countThisProgram(const std::string& filter, const std::vector<std::string>& env = {});
