#pragma once
// An open stream handed to work that may never run (a decode dropped before a worker reached it):
// closed here unless the work took it.
#include <SDL2/SDL_rwops.h>

#include <utility>

namespace eng {

class HeldStream {
public:
    explicit HeldStream(SDL_RWops* stream) : stream_(stream) {}
    ~HeldStream() {
        if (stream_) SDL_RWclose(stream_);
    }
    HeldStream(const HeldStream&) = delete;
    HeldStream& operator=(const HeldStream&) = delete;

    // The stream, now the caller's.
    SDL_RWops* take() { return std::exchange(stream_, nullptr); }

private:
    SDL_RWops* stream_;
};

}  // namespace eng
