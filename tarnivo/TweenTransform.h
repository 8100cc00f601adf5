// TweenTransform: a step that blends a transform between two reference transforms: world
// position, world rotation and local scale, each when chosen. The references are read at
// every frame, so they may move while the step runs.
#pragma once

#include "engine/core/Transform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TargetRef.h"
#include "tarnivo/TweenFromTo.h"

namespace tarnivo {

class TweenTransform : public TweenFromTo<TargetRef<engine::Transform>> {
public:
    static constexpr StepKindInfo Info{"TweenTransform", "Transform/Transform", "Transform"};
    const StepKindInfo& Kind() const override { return Info; }

    TargetRef<engine::Transform> Target;
    bool TogglePosition = true;
    bool ToggleRotation = true;
    bool ToggleLocalScale = true;

    // Does nothing while `From`, `To` or `Target` is missing.
    void Interpolate(float factor) override;
    void ResetToInitialState() override {}
    void LetCurrentEqualFrom() { Interpolate(0); }
    void LetCurrentEqualTo() { Interpolate(1); }
    void Read(FieldReader& fields) override;
};

}  // namespace tarnivo
