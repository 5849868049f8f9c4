#include "Callgrind.h"

#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ProcessRun.h"

namespace {

const char* const kValgrind = "/usr/bin/valgrind";

// Reads each dump of the main thread (its files end in "-01"): the name it was given and its total.
void readDumps(const std::string& folder, InstructionCounts& counts) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.size() < 3 || file.compare(file.size() - 3, 3, "-01") != 0) continue;
        std::ifstream in(entry.path());
        std::string line, name;
        double total = -1;
        while (std::getline(in, line)) {
            if (line.rfind("desc: Trigger: Client Request: ", 0) == 0) name = line.substr(31);
            if (line.rfind("desc: Trigger: Program termination", 0) == 0) name = "run";
            if (line.rfind("totals: ", 0) == 0) total = std::strtod(line.c_str() + 8, nullptr);
        }
        // A forked child (SDL starting a D-Bus helper, which fails without a session bus) writes a
        // dump of its own holding the parent's count up to the fork: the parent's is the larger.
        if (!name.empty() && total >= 0) counts.ranges[name] = std::max(counts.ranges[name], total);
    }
}

}  // namespace

bool underCallgrind() { return RUNNING_ON_VALGRIND != 0; }

void countFrom() {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
}

void countTo(const std::string& name) {
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
}

InstructionCounts countInstructions(const std::vector<std::string>& argv, bool fromStart,
                                    const std::vector<std::string>& before, const std::vector<std::string>& env,
                                    const std::vector<int>& okStatuses) {
    InstructionCounts counts;
    if (::access(kValgrind, X_OK) != 0) return counts;
    TempFolder folder;
    std::vector<std::string> all = before;
    if (!env.empty()) {
        all.insert(all.begin(), "/usr/bin/env");
        all.insert(all.begin() + 1, env.begin(), env.end());
    }
    // The GL driver writes its machine code as it goes: every new block must be read afresh.
    all.insert(all.end(), {kValgrind, "--tool=callgrind", "--separate-threads=yes", "--smc-check=all-non-file",
                           "--callgrind-out-file=" + folder.file("cg.%p")});
    if (!fromStart) all.push_back("--instr-atstart=no");
    all.insert(all.end(), argv.begin(), argv.end());
    const ProcessRun run = runProgram(all, okStatuses);
    if (!run.ok) return counts;
    readDumps(folder.file(""), counts);
    counts.ok = !counts.ranges.empty();
    return counts;
}

const InstructionCounts& countThisProgram(const std::string& filter, const std::vector<std::string>& env) {
    static std::map<std::string, InstructionCounts> counted;
    std::string key = filter;
    for (const std::string& setting : env) key += " " + setting;
    auto it = counted.find(key);
    if (it != counted.end()) return it->second;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    InstructionCounts counts =
        underCallgrind()
            ? InstructionCounts{}
            : countInstructions({self, "--benchmark_filter=" + filter, "--benchmark_repetitions=1"}, false, {}, env);
    return counted.emplace(key, std::move(counts)).first->second;
}
