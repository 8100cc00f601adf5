// TweenTransformRotation: reading and writing its target.
#include "tarnivo/TweenTransformRotation.h"

namespace tarnivo {

// Converts between the transform's single angle about up and the quaternion that the step blends.
// A write keeps only the rotation's turn about up, so any tilt is dropped, and does nothing
// without a target.
Quaternion TweenTransformRotation::Current() const {
    const engine::Transform* t = Target.Get();
    if (!t) {
        return Quaternion::Identity();
    }
    return Quaternion::AboutUp(Space == tarnivo::Space::World ? t->Rotation() : t->LocalRotation());
}

void TweenTransformRotation::SetCurrent(Quaternion rotation) {
    if (engine::Transform* t = Target.Get()) {
        if (Space == tarnivo::Space::World) {
            t->SetRotation(rotation.AngleAboutUp());
        } else {
            t->SetLocalRotation(rotation.AngleAboutUp());
        }
    }
}

void TweenTransformRotation::Read(FieldReader& fields) {
    TweenQuaternion::Read(fields);
    fields.Read("space", Space);
}

}  // namespace tarnivo
