#pragma once
// Timers. A timer belongs to a target (any object address, usually a node) and a key; scheduling the
// same target and key again replaces the timer. A timer of interval T fires once per T of game time:
// when a frame is longer than T it fires several times in that frame (0.01 s at 60 frames a second
// fires 1 or 2 times a frame, exactly 100 times a second). A timer scheduled during a frame starts
// counting with the next frame. Timers fire in the order they were first scheduled.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/time/GameTime.h"

namespace eng {

class Scheduler {
public:
    // The argument is the timer's interval in seconds (the time each call stands for).
    using Callback = std::function<void(float seconds)>;
    static constexpr unsigned kRepeatForever = UINT32_MAX;

    // Fires every interval after delay; repeat is the number of extra calls after the first
    // (kRepeatForever for no end). An interval of 0 fires once per frame.
    void schedule(const void* target, const std::string& key, Callback callback, double interval,
                  unsigned repeat = kRepeatForever, double delay = 0);
    void scheduleOnce(const void* target, const std::string& key, Callback callback, double delay);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;

    // Paused targets keep their timers but do not count time.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // The director opens every frame with this: timers scheduled from here on, up to and
    // including this frame's update, start counting with the next frame.
    void beginFrame() { ++generation_; }
    // Advances every timer by one step of game time. The director calls it once a frame.
    void update(Ticks ticks);
    void clear();

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        Ticks interval;
        Ticks delay;
        Ticks elapsed = 0;
        uint64_t calls = 0;
        unsigned repeat;
        uint64_t generation;  // the frame in which it was scheduled
        bool dead = false;
    };
    Timer* find(const void* target, const std::string& key);
    const Timer* find(const void* target, const std::string& key) const;
    void fire(size_t index);
    void sweep();

    std::deque<Timer> timers_;  // deque: timers scheduled from a callback must not move the others
    std::unordered_set<const void*> paused_;
    uint64_t generation_ = 0;
    bool updating_ = false;
};

}  // namespace eng
