/*
 * Holds references due for release later; an object added twice is released twice.
 */
#include "engine/base/ReleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace eng {
namespace {

std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}

}  // namespace

void ReleasePool::add(Ref* object) {
    if (object) pool().push_back(object);
}

void ReleasePool::drain() {
    std::vector<Ref*> objects;
    // Emptied before releasing, because a destructor may add to the pool and invalidate a loop
    // over it.
    objects.swap(pool());
    for (Ref* object : objects) object->release();
}

size_t ReleasePool::size() { return pool().size(); }

bool ReleasePool::contains(const Ref* object) {
    return std::find(pool().begin(), pool().end(), object) != pool().end();
}

}  // namespace eng
