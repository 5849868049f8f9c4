#pragma once
// The player at work, for a process that is going to be killed: buys marines, ammunition and
// health and ends levels through the game's profile, for ever. Before each write it reports
// "W <key> <value>" on a file descriptor and, once the write has returned, "C": from then on the
// game would show the new value, so it must survive whatever happens next.
#include <random>
#include <string>

class ProfileWriter {
public:
    ProfileWriter(int reportFd, unsigned seed) : fd_(reportFd), random_(seed) {}

    // Never returns.
    [[noreturn]] void run();

private:
    void buyMarine();
    void buyAmmo();
    void buyHealth();
    void endLevel();
    // Reports the write, runs it, reports that it has returned.
    template <typename Set>
    void write(const std::string& key, long long value, Set set);
    void report(const std::string& line);
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    int fd_;
    std::mt19937 random_;
};
