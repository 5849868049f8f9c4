#include "engine/platform/PlatformLog.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {
namespace {

PlatformLog::Sink& sink() {
    static PlatformLog::Sink s;
    return s;
}

}  // namespace

void PlatformLog::debug(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, args);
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

}  // namespace eng
