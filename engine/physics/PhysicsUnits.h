#pragma once
// The one place where scene units (pixels) meet Box2D's metres. Box2D is tuned for bodies of
// 0.1 to 10 m; with 32 px a metre a 32 px tile is 1 m and a 1500 px/s bullet moves 47 m/s,
// well inside one step's translation limit.
namespace eng {

constexpr float kPixelsPerMetre = 32.0f;

}  // namespace eng
