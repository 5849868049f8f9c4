#pragma once
// A few threads of their own running jobs in the order they were posted: for work that may leave
// the main thread, such as decoding pictures and sounds while the game goes on. A job touches only
// what it was given. Where the platform has no threads (a browser page), jobs run as they are posted.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class WorkQueue {
public:
    explicit WorkQueue(int threads);
    // Jobs not begun are dropped; running ones are waited for.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void post(std::function<void()> job);

    // Threads worth giving to decoding beside the main thread: one fewer than the cores, at least
    // one and at most `most`.
    static int threadsBeside(int most);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
