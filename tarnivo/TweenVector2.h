// TweenVector2: a step layer that moves the chosen components of a two-float value linearly;
// components left out keep the value they have on the target.
#pragma once

#include "engine/core/Vec2.h"
#include "tarnivo/BoolVectors.h"
#include "tarnivo/TweenFromToTarget.h"

namespace tarnivo {

template <class TTarget>
class TweenVector2 : public TweenFromTo<engine::Vec2, TTarget> {
public:
    Bool2 Toggle;

    void Interpolate(float factor) override {
        this->Timer = factor;
        if (!Toggle.AnyTrue()) {
            return;
        }
        engine::Vec2 value = Toggle.AllTrue() ? engine::Vec2{} : this->Current();
        const engine::Vec2 from = this->From;
        const engine::Vec2 to = this->To;
        if (Toggle.x) {
            value.x = from.x + (to.x - from.x) * factor;
        }
        if (Toggle.y) {
            value.y = from.y + (to.y - from.y) * factor;
        }
        this->SetCurrent(value);
    }

    void Read(FieldReader& fields) override {
        TweenFromTo<engine::Vec2, TTarget>::Read(fields);
        fields.Read("toggle", Toggle);
    }
};

}  // namespace tarnivo
