// TweenFromTo: the step layers with two end values. TweenFromTo<T> adds `From` and `To`;
// TweenFromTo<T, TTarget> (TweenFromToTarget.h) adds the target whose value is animated.
#pragma once

#include <utility>

#include "tarnivo/FieldReader.h"
#include "tarnivo/TweenAnimation.h"

namespace tarnivo {

template <class T, class TTarget = void>
class TweenFromTo;

template <class T>
class TweenFromTo<T, void> : public TweenAnimation {
public:
    using Value = T;

    T From{};
    T To{};

    void SwapFromWithTo() { std::swap(From, To); }

    void Read(FieldReader& fields) override {
        TweenAnimation::Read(fields);
        fields.Read("from", From);
        fields.Read("to", To);
    }
};

}  // namespace tarnivo
