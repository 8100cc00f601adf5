// TweenTransformPosition: reading and writing its target.
#include "tarnivo/TweenTransformPosition.h"

namespace tarnivo {

// Reads and writes the target's position, with Space choosing the same side for both. A component
// left out of the toggle is therefore written back in the space it was read from; without a
// target, writes do nothing.
engine::Vec3 TweenTransformPosition::Current() const {
    const engine::Transform* t = Target.Get();
    if (!t) {
        return {};
    }
    return Space == tarnivo::Space::World ? t->Position() : t->LocalPosition();
}

void TweenTransformPosition::SetCurrent(engine::Vec3 position) {
    if (engine::Transform* t = Target.Get()) {
        if (Space == tarnivo::Space::World) {
            t->SetPosition(position);
        } else {
            t->SetLocalPosition(position);
        }
    }
}

void TweenTransformPosition::Read(FieldReader& fields) {
    TweenVector3::Read(fields);
    fields.Read("space", Space);
}

}  // namespace tarnivo
