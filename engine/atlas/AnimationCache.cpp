/*
 * Holds a reference to each named animation until removeAll, which also runs when SceneServices
 * purges.
 */
#include "engine/atlas/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/nodes/SceneServices.h"

namespace eng {

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

AnimationCache::AnimationCache() {
    // Animations hold frames, which hold textures, which go with the view.
    SceneServices::instance().addPurgeListener([this] { removeAll(); });
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    ENG_REQUIRE(animation, "caching a null animation");
    // A name registered again takes the new animation, and the cache lets go of the old one.
    animations_[name] = animation;
    missingLogged_.erase(name);
}

Animation* AnimationCache::animation(const std::string& name) {
    auto it = animations_.find(name);
    if (it != animations_.end()) return it->second.get();
    // insert reports true only for a name not yet in the set, which limits the log to one line.
    if (missingLogged_.insert(name).second) ENG_LOG("ANIMATION NOT FOUND: %s", name.c_str());
    return nullptr;
}

void AnimationCache::removeAll() {
    animations_.clear();
    missingLogged_.clear();
}

}  // namespace eng
