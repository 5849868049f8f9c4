#pragma once
// Small helpers the play layer's files share.
#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/atlas/Animate.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/base/Geometry.h"

namespace play {

// Names of the two timers of a running level.
inline const char* const kFrameUpdate = "updateGame";
inline const char* const kMarineStep = "updateMarine";

inline std::string formatted(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A zero vector stays zero rather than becoming NaN.
inline eng::Vec2 normalized(eng::Vec2 v) {
    float length = v.length();
    return length > 0 ? v / length : eng::Vec2();
}

// The cached animation followed by the node's removal; a missing animation only removes.
inline eng::Sequence* animateThenRemove(const char* animation) {
    return eng::Sequence::create(
        {eng::Animate::create(eng::AnimationCache::instance().animation(animation)), eng::RemoveSelf::create()});
}

inline eng::Size visibleSize() { return eng::Director::instance().visibleSize(); }

}  // namespace play
