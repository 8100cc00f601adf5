// TweenTransformScale: reading and writing its target.
#include "tarnivo/TweenTransformScale.h"

namespace tarnivo {

engine::Vec3 TweenTransformScale::Current() const {
    const engine::Transform* t = Target.Get();
    return t ? t->LocalScale() : engine::Vec3::One();
}

void TweenTransformScale::SetCurrent(engine::Vec3 scale) {
    if (engine::Transform* t = Target.Get()) {
        t->SetLocalScale(scale);
    }
}

}  // namespace tarnivo
