#pragma once
// A file the user asked the run to write (the log, a recording): every write is checked, and the
// first failure is kept so the run can report it once it is over, instead of ending as if all
// went well. Closes itself when destroyed.
#include <cstdio>
#include <string>

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or empties the file; false with the reason in error() when it cannot be opened.
    [[nodiscard]] bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // Writes and flushes at once, so a run that is killed keeps what it wrote. Nothing more is
    // written after the first failure.
    void write(const std::string& text);
    // Closes the file (the last chance for a failure to show); true when every write reached it.
    bool close();

    bool failed() const { return !error_.empty(); }
    const std::string& path() const { return path_; }
    // Why the file could not be written, as the system said it.
    const std::string& error() const { return error_; }

private:
    void fail();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
};
