#pragma once
// Collects engine log lines for the duration of a reader test and keeps stderr quiet.
#include <string>
#include <vector>

#include "engine/base/Log.h"

class ReaderLogCapture {
public:
    ReaderLogCapture() {
        eng::Log::setEchoToStderr(false);
        id_ = eng::Log::addSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~ReaderLogCapture() {
        eng::Log::removeSink(id_);
        eng::Log::setEchoToStderr(true);
    }
    ReaderLogCapture(const ReaderLogCapture&) = delete;
    ReaderLogCapture& operator=(const ReaderLogCapture&) = delete;

    std::vector<std::string> lines;

private:
    int id_;
};
