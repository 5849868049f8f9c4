/*
 * Formats a printf-style line into a string, then hands it to the process-wide sink if one is set,
 * otherwise to the platform's log.
 */
#include "engine/platform/PlatformLog.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "engine/base/Log.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {
namespace {

PlatformLog::Sink& sink() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static PlatformLog::Sink s;
    return s;
}

}  // namespace

void PlatformLog::debug(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text;
    Log::formatv(fmt, args, text);
    va_end(args);

    if (sink()) {
        sink()(tag, text);
        return;
    }
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_DEBUG, tag, text.c_str());
#else
    std::fprintf(stderr, "D/%s: %s\n", tag, text.c_str());
#endif
}

void PlatformLog::setSink(Sink s) { sink() = std::move(s); }

void PlatformLog::resetForNewRun() { sink() = nullptr; }

}  // namespace eng
