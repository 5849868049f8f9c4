/*
 * Writes text to a file and remembers the first failure, with error_ serving as both the message
 * and the failed flag.
 */
#include "runner/OutputFile.h"

#include <cerrno>
#include <cstring>

OutputFile::~OutputFile() { close(); }

bool OutputFile::open(const std::string& path) {
    close();
    path_ = path;
    error_.clear();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) fail();
    return file_ != nullptr;
}

void OutputFile::write(const std::string& text) {
    if (!file_ || failed()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) fail();
}

bool OutputFile::close() {
    if (file_) {
        if (std::fclose(file_) != 0 && !failed()) fail();
        file_ = nullptr;
    }
    return !failed();
}

void OutputFile::fail() {
    // The text must not be empty, or failed() would miss the failure, hence the fallback when
    // errno is 0.
    if (error_.empty()) error_ = errno ? std::strerror(errno) : "write failed";
}
