// TweenFromToTarget: TweenFromTo<T, TTarget>, the two-ended step layer with a target whose
// value the step reads and writes. A missing target (never set, or its object destroyed)
// reads as each kind's default and ignores writes.
#pragma once

#include "tarnivo/TargetNames.h"
#include "tarnivo/TargetRef.h"
#include "tarnivo/TweenUnmanaged.h"

namespace tarnivo {

template <class T, class TTarget>
class TweenFromTo : public TweenUnmanaged<T> {
public:
    TargetRef<TTarget> Target;
    // The progress of the last interpolation, for kinds that need it when writing.
    float Timer = 0;

    void LetCurrentEqualFrom() { this->Interpolate(0); }
    void LetCurrentEqualTo() { this->Interpolate(1); }
    // The target as a plain scene object.
    engine::ObjectHandle TargetObject() const { return Target.Object(); }

    void Read(FieldReader& fields) override {
        TweenUnmanaged<T>::Read(fields);
        ReadTarget(fields);
    }

protected:
    virtual void ReadTarget(FieldReader& fields) {
        fields.ReadTarget("target", Target, kTargetName<TTarget>);
    }
};

}  // namespace tarnivo
