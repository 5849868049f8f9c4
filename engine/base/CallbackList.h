#pragma once
// Callbacks to be called together, each with an id to remove it by: the engine-wide hooks (a lost
// device, a change of picture pack) that holders register with for as long as they live.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class CallbackList {
public:
    using Callback = std::function<void()>;

    int add(Callback callback) {
        entries_.push_back({++nextId_, std::move(callback)});
        return nextId_;
    }

    void remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id != id) continue;
            entries_.erase(it);
            return;
        }
    }

    // In the order they were added. A callback may add or remove entries (a holder freed by what
    // another one let go): the call works on a copy.
    void callAll() const {
        const std::vector<Entry> entries = entries_;
        for (const Entry& entry : entries) entry.callback();
    }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> entries_;
    int nextId_ = 0;
};

}  // namespace eng
