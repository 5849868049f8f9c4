#pragma once
// A per-scene system run by the director in the physics slot of every frame (see Director.h):
// step() advances it by one frame of game time, then deliver() hands out what the step produced
// (contact events), when the system may be changed again.
namespace eng {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void step(double seconds) = 0;
    virtual void deliver() {}
};

}  // namespace eng
