#pragma once
// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
#include "engine/base/Geometry.h"

namespace eng {

struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform identity() { return {}; }
    static Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Direction only: no translation.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * other): other is applied first.
    Transform operator*(const Transform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool operator==(const Transform&) const = default;
    Transform inverse() const;
    // Axis-aligned bounds of a rectangle after the transform.
    Rect applyRect(const Rect& r) const;
};

}  // namespace eng
