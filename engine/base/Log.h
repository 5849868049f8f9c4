#pragma once
// The engine log: printf-style lines for diagnostics. Each line goes, exactly as written, to every
// sink installed (a file for --log, a capture in tests) and to stderr unless that is turned off.
#include <cstdarg>
#include <functional>
#include <string>

namespace eng {

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Writes one line (no trailing newline needed; one is never added to what sinks get).
    static void write(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void writev(const char* fmt, va_list args);
    // The text printf would make of the arguments; false (text untouched) when it makes none.
    static bool formatv(const char* fmt, va_list args, std::string& text);

    // Sinks are kept until removed; the id returned identifies one for removal.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // Lines also go to stderr by default; headless runs and tests may silence that.
    static void setEchoToStderr(bool echo);
    // Back to a fresh process: echoed to stderr. Sinks stay: whoever added one removes it.
    static void resetForNewRun();
};

}  // namespace eng

// Short form used throughout the engine and the game.
#define ENG_LOG(...) ::eng::Log::write(__VA_ARGS__)
