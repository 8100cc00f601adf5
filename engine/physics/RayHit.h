// RayHit: what a tap's pick found: the point, the face normal, the distance and the collider.
#pragma once

#include "engine/core/Vec3.h"

namespace engine {

class Collider;

struct RayHit {
    Vec3 point;   // the picked ground point
    Vec3 normal;  // the face the downward ray meets: straight up
    // Ground distance from the picked point to the collider's centre; nearest hits come first.
    float distance = 0;
    // Valid until the collider's object is destroyed.
    Collider* collider = nullptr;
    // Ground distance from the picked point to the collider's shape: 0 on or inside it.
    float gap = 0;
};

}  // namespace engine
