// TweenToPathTransform: a step that carries a transform along a polyline of points at an even
// speed and turns it, smoothly, to face along the segment it is on. The segment lengths are
// measured at the first interpolation and kept even if the points move later.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "tarnivo/BoolVectors.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TargetRef.h"
#include "tarnivo/TweenFromTo.h"

namespace tarnivo {

class TweenToPathTransform : public TweenFromTo<TargetRef<engine::Transform>> {
public:
    static constexpr StepKindInfo Info{"TweenToPathTransform", "Animations/Transform To Path",
                                       "Transform To Path"};
    const StepKindInfo& Kind() const override { return Info; }

    // Take the points from transforms (their world positions) instead of PointsVector.
    bool TransformToPoint = false;
    std::vector<TargetRef<engine::Transform>> PointsTransform;
    std::vector<engine::Vec3> PointsVector;
    // Rotation axes held at 0. Transforms turn only about up, so z is the one that counts.
    Bool3 Toggle{false, false, false};
    // How fast the transform turns toward the path's direction (per second).
    float RotationSmoothness = 5;
    std::vector<float> CumulativeDistances;
    float TotalDistance = 0;
    TargetRef<engine::Transform> Target;
    // CumulativeDistances and TotalDistance are measured.
    bool CalculatePath = false;

    // Does nothing without a target or with fewer than two points.
    void Interpolate(float factor) override;
    void ResetToInitialState() override {}
    void Read(FieldReader& fields) override;

private:
    std::vector<engine::Vec3> Points() const;
};

}  // namespace tarnivo
