// TweenTransformRotation: a step that turns a transform from one rotation to another the short
// way; the transform takes the rotation's turn about the up axis.
#pragma once

#include "engine/core/Transform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenQuaternion.h"

namespace tarnivo {

class TweenTransformRotation : public TweenQuaternion<engine::Transform> {
public:
    static constexpr StepKindInfo Info{"TweenTransformRotation", "Transform/Rotation",
                                       "Transform Rotation"};
    const StepKindInfo& Kind() const override { return Info; }

    tarnivo::Space Space = tarnivo::Space::Self;

    // A missing target reads the identity.
    Quaternion Current() const override;
    void SetCurrent(Quaternion rotation) override;
    void ResetToInitialState() override {}
    void Read(FieldReader& fields) override;
};

}  // namespace tarnivo
