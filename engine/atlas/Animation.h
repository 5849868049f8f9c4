#pragma once
// A frame animation: frames shown one after another, each for the same delay, the whole run
// repeated `loops` times. A missing (null) frame keeps its slot and shows nothing.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/time/GameTime.h"

namespace eng {

class Animation : public Ref {
public:
    [[nodiscard]] static Animation* create();
    [[nodiscard]] static Animation* create(const std::vector<SpriteFrame*>& frames, double delayPerFrame,
                                           unsigned loops = 1);

    void addFrame(SpriteFrame* frame) { frames_.emplace_back(frame); }
    void setDelayPerFrame(double seconds) { delay_ = GameTime::fromSeconds(seconds); }
    double delayPerFrame() const { return GameTime::toSeconds(delay_); }
    Ticks delayTicks() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned loops() const { return loops_; }
    // Puts back the frame the sprite showed before, at the end (off by default).
    void setRestoreOriginalFrame(bool on) { restore_ = on; }
    bool restoresOriginalFrame() const { return restore_; }

    size_t frameCount() const { return frames_.size(); }
    SpriteFrame* frame(size_t index) const { return frames_[index].get(); }
    Ticks durationTicks() const { return delay_ * static_cast<Ticks>(frames_.size()) * static_cast<Ticks>(loops_); }
    double duration() const { return GameTime::toSeconds(durationTicks()); }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    Ticks delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

}  // namespace eng
