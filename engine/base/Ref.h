#pragma once
// Reference counting for engine objects. An object starts with one reference owned by whoever
// created it; create() factories hand that reference to the release pool, so a fresh object lives
// at least until the end of the frame, and longer only if someone retains it.
#include <cstdint>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the release pool, which releases it when it is drained.
    Ref* autorelease();
    uint32_t referenceCount() const { return refs_; }

    // Engine objects alive now (made and not yet deleted), to see leaks in long runs. A plain
    // counter: every object is made and deleted on the main thread.
    static uint64_t liveCount() { return live_; }

protected:
    Ref() { ++live_; }
    virtual ~Ref();

private:
    static inline uint64_t live_ = 0;
    uint32_t refs_ = 1;
};

}  // namespace eng
