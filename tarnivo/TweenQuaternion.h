// TweenQuaternion: a step layer that turns a rotation from `From` to `To` the short way,
// unclamped so that eases which overshoot turn past the ends.
#pragma once

#include "tarnivo/Quaternion.h"
#include "tarnivo/TweenFromToTarget.h"

namespace tarnivo {

template <class TTarget>
class TweenQuaternion : public TweenFromTo<Quaternion, TTarget> {
public:
    void Interpolate(float factor) override {
        this->SetCurrent(Quaternion::SlerpUnclamped(this->From, this->To, factor));
    }
};

}  // namespace tarnivo
