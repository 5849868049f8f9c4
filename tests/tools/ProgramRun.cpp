/*
 * Runs a program through popen, which delivers its stdout, while the shell sends its stderr to a
 * temporary file that is read back afterwards.
 */
#include "ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace sktest {

namespace {

// A single quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

ProgramRun ProgramRun::run(const std::string& program, const std::vector<std::string>& args, const std::string& env) {
    TempDir dir;
    const std::string errFile = dir.file("stderr");
    std::string command = env + quote(program);
    for (const std::string& a : args) command += " " + quote(a);
    command += " 2>" + quote(errFile);

    ProgramRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    // pclose waits for the command to end, so the stderr file is complete before it is read.
    const int status = ::pclose(pipe);
    // An end by signal leaves no exit code and gives -1, as a failed popen does.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

// Empty lines are kept; a final newline adds none.
std::vector<std::string> ProgramRun::outLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace sktest
