// TweenVector3: a step layer that moves the chosen components of a three-float value linearly;
// components left out keep the value they have on the target.
#pragma once

#include "engine/core/Vec3.h"
#include "tarnivo/BoolVectors.h"
#include "tarnivo/TweenFromToTarget.h"

namespace tarnivo {

template <class TTarget>
class TweenVector3 : public TweenFromTo<engine::Vec3, TTarget> {
public:
    Bool3 Toggle;

    void Interpolate(float factor) override {
        if (!Toggle.AnyTrue()) {
            return;
        }
        engine::Vec3 value = Toggle.AllTrue() ? engine::Vec3{} : this->Current();
        const engine::Vec3 from = this->From;
        const engine::Vec3 to = this->To;
        if (Toggle.x) {
            value.x = from.x + (to.x - from.x) * factor;
        }
        if (Toggle.y) {
            value.y = from.y + (to.y - from.y) * factor;
        }
        if (Toggle.z) {
            value.z = from.z + (to.z - from.z) * factor;
        }
        this->SetCurrent(value);
    }

    void Read(FieldReader& fields) override {
        TweenFromTo<engine::Vec3, TTarget>::Read(fields);
        fields.Read("toggle", Toggle);
    }
};

}  // namespace tarnivo
