// TweenTransformPosition: a step that moves a transform, in its parent's space or in the world.
#pragma once

#include "engine/core/Transform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenVector3.h"

namespace tarnivo {

class TweenTransformPosition : public TweenVector3<engine::Transform> {
public:
    static constexpr StepKindInfo Info{"TweenTransformPosition", "Transform/Position",
                                       "Transform Position"};
    const StepKindInfo& Kind() const override { return Info; }

    tarnivo::Space Space = tarnivo::Space::Self;

    // A missing target reads (0, 0, 0).
    engine::Vec3 Current() const override;
    void SetCurrent(engine::Vec3 position) override;
    void ResetToInitialState() override {}
    void Read(FieldReader& fields) override;
};

}  // namespace tarnivo
