// TweenTransform: blending between the two reference transforms.
#include "tarnivo/TweenTransform.h"

#include "tarnivo/Quaternion.h"

namespace tarnivo {

// Places the target between two reference transforms and keeps no result of its own: each call
// looks up all three again and changes nothing if one is missing. Position and rotation blend in
// world space, scale in local space.
void TweenTransform::Interpolate(float factor) {
    engine::Transform* from = From.Get();
    engine::Transform* to = To.Get();
    engine::Transform* target = Target.Get();
    if (!from || !to || !target) {
        return;
    }
    if (TogglePosition) {
        target->SetPosition(engine::Vec3::Lerp(from->Position(), to->Position(), factor));
    }
    if (ToggleRotation) {
        // Blending raw degrees from 350 to 10 would sweep back through 180, so both turns become
        // quaternions first.
        const Quaternion a = Quaternion::AboutUp(from->Rotation());
        const Quaternion b = Quaternion::AboutUp(to->Rotation());
        target->SetRotation(Quaternion::SlerpUnclamped(a, b, factor).AngleAboutUp());
    }
    if (ToggleLocalScale) {
        target->SetLocalScale(engine::Vec3::Lerp(from->LocalScale(), to->LocalScale(), factor));
    }
}

void TweenTransform::Read(FieldReader& fields) {
    TweenFromTo::Read(fields);
    fields.Read("target", Target);
    fields.Read("togglePosition", TogglePosition);
    fields.Read("toggleRotation", ToggleRotation);
    fields.Read("toggleLocalScale", ToggleLocalScale);
}

}  // namespace tarnivo
