/*
 * Formats each line once, then hands the same text to the platform's output, if echo is on, and to
 * the installed sinks in the order they were added. Sinks, ids and the echo flag share one state
 * object, built on first use.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::write(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writev(fmt, args);
    va_end(args);
}

bool Log::formatv(const char* fmt, va_list args, std::string& text) {
    // Measuring consumes a va_list, so it runs on a copy and leaves args for the real formatting
    // below.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (needed < 0) return false;
    text.assign(static_cast<size_t>(needed), '\0');
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return true;
}

void Log::writev(const char* fmt, va_list args) {
    std::string line;
    if (!formatv(fmt, args, line)) return;

    LogState& s = state();
#ifdef __ANDROID__
    // An app's stderr goes nowhere: its lines are read in logcat.
    if (s.echo) __android_log_write(ANDROID_LOG_INFO, "skarnox", line.c_str());
#else
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
#endif
    // A sink may add or remove sinks; iterate over a snapshot.
    std::vector<SinkEntry> sinks = s.sinks;
    // A sink removed by an earlier one during this pass still gets this line; one added gets the
    // next.
    for (auto& entry : sinks) entry.sink(line);
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    // Ids count up and are not reused after removal, so removing an old id again cannot hit a
    // newer sink.
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

void Log::resetForNewRun() { state().echo = true; }

}  // namespace eng
