// TweenTransformProperty: the transform values read and written in the chosen space.
#include "tarnivo/TweenTransformProperty.h"

#include <cmath>

namespace tarnivo {
namespace {

// Reads and writes a transform's position and turn in the space each property holds. Turn and
// SetTurn make that choice for both the Euler and the quaternion kinds, while position makes it
// for itself.
constexpr float kFullTurn = 360.0f;

}  // namespace

float TransformInSpace::Turn(const engine::Transform& transform) const {
    return Space == tarnivo::Space::World ? transform.Rotation() : transform.LocalRotation();
}

// The degrees go through unwrapped; only the Euler reading brings them into one turn.
void TransformInSpace::SetTurn(engine::Transform& transform, float degrees) const {
    if (Space == tarnivo::Space::World) {
        transform.SetRotation(degrees);
    } else {
        transform.SetLocalRotation(degrees);
    }
}

engine::Vec3 TransformPosition::Get(const engine::Transform& transform) const {
    return Space == tarnivo::Space::World ? transform.Position() : transform.LocalPosition();
}

void TransformPosition::Set(engine::Transform& transform, engine::Vec3 position) const {
    if (Space == tarnivo::Space::World) {
        transform.SetPosition(position);
    } else {
        transform.SetLocalPosition(position);
    }
}

engine::Vec3 TransformEulerAngles::Get(const engine::Transform& transform) const {
    // fmod keeps the sign: 725 becomes 5, while -30 stays -30 and is lifted to 330 below.
    const float wrapped = std::fmod(Turn(transform), kFullTurn);
    return {0, 0, wrapped < 0 ? wrapped + kFullTurn : wrapped};
}

}  // namespace tarnivo
