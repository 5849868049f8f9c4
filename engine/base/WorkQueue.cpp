#include "engine/base/WorkQueue.h"

#include <SDL2/SDL_audio.h>
#include <SDL2/SDL_cpuinfo.h>
#include <SDL2/SDL_thread.h>

#include <algorithm>

namespace eng {

namespace {

// SDL works some of its tables out the first time they are asked for, with no lock. The CPU's
// features are the dangerous one: a thread that asks while another is working them out reads
// "none" and can store that for good, and without SSE2 seen SDL has no audio converters, so every
// sound of the run fails to load ("No conversion from source format to float available"). Asked
// for here, on the thread that makes the workers, before any of them runs.
void settleSdlTables() {
    static_cast<void>(SDL_HasSSE2());
    SDL_AudioCVT cvt;
    static_cast<void>(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_S16SYS, 2, 44100));
}

// A browser page without cross-origin isolation has no threads: there a queue runs each job as it
// is posted, and what was to be made ahead is simply made at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

}  // namespace

WorkQueue::WorkQueue(int threads) {
    if (!kThreadsAvailable) return;
    settleSdlTables();
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { run(); });
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkQueue::post(std::function<void()> job) {
    if (threads_.empty()) {
        job();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

int WorkQueue::threadsBeside(int most) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, std::max(1, most));
}

void WorkQueue::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
    // SDL keeps what a thread has said (its last error) per thread, and only frees it itself for
    // the threads it started.
    SDL_TLSCleanup();
}

}  // namespace eng
