// TweenTransformEulerAngles: reading and writing its target.
#include "tarnivo/TweenTransformEulerAngles.h"

#include <cmath>

namespace tarnivo {

// Carries the z angle to and from the transform's turn in the chosen space. A write passes z on
// unwrapped and drops x and y.
engine::Vec3 TweenTransformEulerAngles::Current() const {
    const engine::Transform* t = Target.Get();
    if (!t) {
        return {};
    }
    const float angle = Space == tarnivo::Space::World ? t->Rotation() : t->LocalRotation();
    // fmod keeps the sign of the angle: -450 gives -90, which the next line lifts to 270.
    const float wrapped = std::fmod(angle, 360.0f);
    return {0, 0, wrapped < 0 ? wrapped + 360.0f : wrapped};
}

void TweenTransformEulerAngles::SetCurrent(engine::Vec3 angles) {
    if (engine::Transform* t = Target.Get()) {
        if (Space == tarnivo::Space::World) {
            t->SetRotation(angles.z);
        } else {
            t->SetLocalRotation(angles.z);
        }
    }
}

void TweenTransformEulerAngles::Read(FieldReader& fields) {
    TweenVector3::Read(fields);
    fields.Read("space", Space);
}

}  // namespace tarnivo
