#pragma once
// One finger. Locations in view coordinates are screen pixels with the origin at the top left;
// location() gives the same point in scene coordinates.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    [[nodiscard]] static Touch* create(int id, Vec2 viewLocation);

    int id() const { return id_; }
    Vec2 locationInView() const { return current_; }
    Vec2 location() const;

    void moveTo(Vec2 viewLocation);

private:
    Touch(int id, Vec2 viewLocation) : id_(id), current_(viewLocation) {}

    int id_;
    Vec2 current_;
};

}  // namespace eng
