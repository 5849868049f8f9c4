/*
 * Counts an object's owners; autorelease passes one reference to the pool without changing the
 * count.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/ReleasePool.h"

namespace eng {

Ref::~Ref() { --live_; }

void Ref::retain() { ++refs_; }

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::add(this);
    return this;
}

}  // namespace eng
