// TweenFloat: a step layer that moves one float linearly from `From` to `To`.
#pragma once

#include "tarnivo/TweenFromToTarget.h"

namespace tarnivo {

template <class TTarget>
class TweenFloat : public TweenFromTo<float, TTarget> {
public:
    void Interpolate(float factor) override {
        this->SetCurrent(this->From + (this->To - this->From) * factor);
    }
};

}  // namespace tarnivo
