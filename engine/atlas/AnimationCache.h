#pragma once
// Named frame animations, registered once and run wherever an effect is shown.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/atlas/Animation.h"
#include "engine/base/RefPtr.h"

namespace eng {

class AnimationCache {
public:
    static AnimationCache& instance();

    void addAnimation(Animation* animation, const std::string& name);
    // The animation, or null (logged once per name).
    Animation* animation(const std::string& name);
    // Whether a name is registered, without logging: for animations built on first use.
    bool has(const std::string& name) const { return animations_.count(name) != 0; }
    void removeAll();
    size_t size() const { return animations_.size(); }

private:
    AnimationCache();

    std::unordered_map<std::string, RefPtr<Animation>> animations_;
    std::unordered_set<std::string> missingLogged_;
};

}  // namespace eng
