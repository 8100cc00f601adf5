// TweenFromToDummy: a two-ended step with no target; its value is a plain field that nothing
// reads, so the step only takes time. TweenDummy is the float form the delay kinds use.
#pragma once

#include "tarnivo/TweenUnmanaged.h"

namespace tarnivo {

template <class T>
class TweenFromToDummy : public TweenUnmanaged<T> {
public:
    T Current() const override { return value_; }
    void SetCurrent(T value) override { value_ = value; }
    void Interpolate(float) override {}
    void ResetToInitialState() override {}

private:
    T value_{};
};

using TweenDummy = TweenFromToDummy<float>;

}  // namespace tarnivo
