#pragma once
// The platform's own log at debug level, with a tag: the Android log on the device, stderr on the
// desktop. Separate from the engine log: nothing here reaches the --log file.
#include <functional>
#include <string>

namespace eng {

class PlatformLog {
public:
    using Sink = std::function<void(const std::string& tag, const std::string& text)>;

    static void debug(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // While a sink is set, lines go to it instead of the platform; an empty sink restores that.
    static void setSink(Sink sink);
    // Back to a fresh process: no sink, lines go to the platform's own log.
    static void resetForNewRun();
};

}  // namespace eng
