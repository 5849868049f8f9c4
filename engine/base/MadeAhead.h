#pragma once
// One result made ahead of its use, on a worker thread, and taken by the thread that needs it.
// Taking waits while a worker has the result in hand, and makes it on the spot when no worker has
// begun it yet, so nobody waits behind a queue of other work. Shared (std::shared_ptr) between
// the owner and the job posted to the worker, which calls makeOnWorker(). What the maker holds
// (an open stream, say) goes once it has run, or with drop() when it never runs; T frees what it
// holds itself, so a result nobody takes is freed too.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

namespace eng {

template <typename T>
class MadeAhead {
public:
    explicit MadeAhead(std::function<T()> make) : make_(std::move(make)) {}

    // The worker's side: makes the result unless its owner took it first.
    void makeOnWorker() {
        if (!claim()) return;
        T made = make_();
        make_ = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            result_ = std::move(made);
            state_ = State::Made;
        }
        done_.notify_all();
    }

    // The owner's side, once: the result, made here when no worker has begun it.
    T take() {
        if (claim()) {
            T made = make_();
            make_ = nullptr;
            return made;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return state_ == State::Made; });
        return std::move(result_);
    }

    // The owner's side, in place of take(), when the result is not wanted: it is not made when no
    // worker has begun it, and waited for and let go when one has (so that nothing it uses, such
    // as an audio device, is closed under it).
    void drop() {
        if (claim()) {
            make_ = nullptr;
            return;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return state_ == State::Made; });
        result_ = T{};
    }

    // Made already, so that take() will not wait or make it.
    bool ready() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return state_ == State::Made;
    }

private:
    enum class State { Waiting, Making, Made };

    // Whoever moves it from Waiting makes it.
    bool claim() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Waiting) return false;
        state_ = State::Making;
        return true;
    }

    std::function<T()> make_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Waiting;
    T result_{};
};

}  // namespace eng
