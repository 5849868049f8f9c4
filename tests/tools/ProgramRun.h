#pragma once
// Runs a command line through the shell and keeps its exit status, stdout and stderr.
#include <string>
#include <vector>

namespace sktest {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;

    // `args` are quoted one by one; `env` is a prefix such as "NAME=value " or empty.
    static ProgramRun run(const std::string& program, const std::vector<std::string>& args,
                          const std::string& env = "");
    std::vector<std::string> outLines() const;
};

}  // namespace sktest
