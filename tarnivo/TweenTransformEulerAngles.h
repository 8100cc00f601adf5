// TweenTransformEulerAngles: a step that turns a transform by Euler angles in degrees. Scene
// transforms turn only about the up axis, so z is the angle they take; x and y read 0 and are
// not written.
#pragma once

#include "engine/core/Transform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenVector3.h"

namespace tarnivo {

class TweenTransformEulerAngles : public TweenVector3<engine::Transform> {
public:
    static constexpr StepKindInfo Info{"TweenTransformEulerAngles", "Transform/Euler Angles",
                                       "Transform Euler Angles"};
    const StepKindInfo& Kind() const override { return Info; }

    tarnivo::Space Space = tarnivo::Space::Self;

    // (0, 0, angle about up from 0 to 360); a missing target reads (0, 0, 0).
    engine::Vec3 Current() const override;
    void SetCurrent(engine::Vec3 angles) override;
    void ResetToInitialState() override {}
    void Read(FieldReader& fields) override;
};

}  // namespace tarnivo
