#include "engine/time/Scheduler.h"

#include <algorithm>
#include <utility>

namespace eng {

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, double interval,
                         unsigned repeat, double delay) {
    // The old timer is marked dead rather than changed in place: it may be the one firing now.
    if (Timer* old = find(target, key)) old->dead = true;
    Timer t{target,
            key,
            std::move(callback),
            GameTime::fromSeconds(interval),
            GameTime::fromSeconds(delay),
            0,
            0,
            repeat,
            generation_,
            false};
    // Tagged with the current frame: it waits for the next one.
    timers_.push_back(std::move(t));
    sweep();
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, Callback callback, double delay) {
    // A once-timer with no delay fires on the next frame.
    schedule(target, key, std::move(callback), 0, 0, delay);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->dead = true;
    sweep();
}

void Scheduler::unscheduleAll(const void* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.dead = true;
    sweep();
    paused_.erase(target);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const { return find(target, key) != nullptr; }

void Scheduler::pauseTarget(const void* target) { paused_.insert(target); }
void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) {
    return const_cast<Timer*>(std::as_const(*this).find(target, key));
}

const Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    for (const Timer& t : timers_)
        if (!t.dead && t.target == target && t.key == key) return &t;
    return nullptr;
}

void Scheduler::update(Ticks ticks) {
    bool outer = !updating_;
    updating_ = true;
    // Timers scheduled during this frame (before or inside this update) are skipped.
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead || timers_[i].generation == generation_ || paused_.count(timers_[i].target)) continue;
        timers_[i].elapsed += ticks;
        bool firedEveryFrame = false;
        while (!timers_[i].dead) {
            Timer& t = timers_[i];
            Ticks due = (t.calls == 0 && t.delay > 0) ? t.delay : t.interval;
            if (due == 0) {
                // An interval of 0 means once a frame: no catching up.
                if (firedEveryFrame) break;
                firedEveryFrame = true;
                t.elapsed = 0;
            } else {
                if (t.elapsed < due) break;
                t.elapsed -= due;
            }
            fire(i);
            // A callback may pause its own target.
            if (paused_.count(timers_[i].target)) break;
        }
    }
    if (outer) {
        updating_ = false;
        sweep();
    }
}

// Dead timers stay in place while an update walks the list and go when it is done.
void Scheduler::sweep() {
    if (!updating_) std::erase_if(timers_, [](const Timer& x) { return x.dead; });
}

void Scheduler::fire(size_t index) {
    Timer& t = timers_[index];
    ++t.calls;
    if (t.repeat != kRepeatForever && t.calls > t.repeat) t.dead = true;
    float seconds = static_cast<float>(GameTime::toSeconds(t.calls == 1 && t.delay > 0 ? t.delay : t.interval));
    // A copy: the callback may unschedule or replace its own timer.
    Callback callback = t.callback;
    callback(seconds);
}

void Scheduler::clear() {
    if (updating_) {
        for (Timer& t : timers_) t.dead = true;
    } else {
        timers_.clear();
    }
    paused_.clear();
}

}  // namespace eng
