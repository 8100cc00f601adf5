// TweenTransformScale: a step that scales a transform (its local scale).
#pragma once

#include "engine/core/Transform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenVector3.h"

namespace tarnivo {

class TweenTransformScale : public TweenVector3<engine::Transform> {
public:
    static constexpr StepKindInfo Info{"TweenTransformScale", "Transform/Scale", "Transform Scale"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing target reads (1, 1, 1).
    engine::Vec3 Current() const override;
    void SetCurrent(engine::Vec3 scale) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
