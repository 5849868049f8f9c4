#pragma once
// The one release pool. The director drains it after every frame (see Director.h for the order);
// code outside a frame loop (tools, tests without a harness) may drain it itself.
#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class ReleasePool {
public:
    static void add(Ref* object);
    // Releases every object added so far; objects added while draining wait for the next drain.
    static void drain();
    static size_t size();
    static bool contains(const Ref* object);
};

}  // namespace eng
