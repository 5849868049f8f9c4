/*
 * Builds animations already handed to the release pool, so whoever keeps one needs a reference of
 * its own, such as a RefPtr.
 */
#include "engine/atlas/Animation.h"

namespace eng {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, double delayPerFrame, unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* f : frames) animation->addFrame(f);
    animation->setDelayPerFrame(delayPerFrame);
    animation->setLoops(loops);
    return animation;
}

}  // namespace eng
