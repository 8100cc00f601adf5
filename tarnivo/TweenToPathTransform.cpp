// TweenToPathTransform: placing and turning the target along the points.
#include "tarnivo/TweenToPathTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tarnivo/Quaternion.h"

namespace tarnivo {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kShortestSegment = 0.00001f;

}  // namespace

std::vector<engine::Vec3> TweenToPathTransform::Points() const {
    if (!TransformToPoint) {
        return PointsVector;
    }
    std::vector<engine::Vec3> points;
    points.reserve(PointsTransform.size());
    for (const TargetRef<engine::Transform>& point : PointsTransform) {
        if (const engine::Transform* t = point.Get()) {
            points.push_back(t->Position());
        }
    }
    return points;
}

void TweenToPathTransform::Interpolate(float factor) {
    engine::Transform* target = Target.Get();
    const std::vector<engine::Vec3> points = Points();
    if (!target || points.size() < 2) {
        return;
    }
    factor = std::clamp(factor, 0.0f, 1.0f);
    if (!CalculatePath) {
        CumulativeDistances.assign(1, 0.0f);
        TotalDistance = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            TotalDistance += (points[i] - points[i - 1]).Length();
            CumulativeDistances.push_back(TotalDistance);
        }
        CalculatePath = true;
    }
    // Points that disappeared since the measuring shorten the path, never overrun it.
    const std::size_t segments = std::min(points.size(), CumulativeDistances.size()) - 1;
    const float distance = factor * TotalDistance;
    engine::Vec3 position = points[segments];
    engine::Vec3 direction{};
    for (std::size_t i = 0; i < segments; ++i) {
        const float start = CumulativeDistances[i];
        const float end = CumulativeDistances[i + 1];
        if (end < distance) {
            continue;
        }
        // A segment of no length places the target at its start.
        const float span = end - start;
        const float t = span > 0 ? std::clamp((distance - start) / span, 0.0f, 1.0f) : 0.0f;
        position = engine::Vec3::Lerp(points[i], points[i + 1], t);
        const engine::Vec3 along = points[i + 1] - points[i];
        const float length = along.Length();
        if (length >= kShortestSegment) {
            direction = along * (1 / length);
        }
        break;
    }
    target->SetPosition(position);
    if (direction == engine::Vec3{}) {
        return;
    }
    // Facing along the direction with the world's up: forward (+y) turned about up. The tilt
    // toward the direction's height has no place in a transform that turns about up only.
    float yaw = std::atan2(-direction.x, direction.y) * kDegrees;
    if (yaw < 0) {
        yaw += 360;
    }
    if (Toggle.z) {
        yaw = 0;
    }
    const float delta = target->Owner().GetScene().Time().deltaTime;
    const float t = std::clamp(delta * RotationSmoothness, 0.0f, 1.0f);
    const Quaternion now = Quaternion::AboutUp(target->Rotation());
    const Quaternion goal = Quaternion::AboutUp(yaw);
    target->SetRotation(Quaternion::SlerpUnclamped(now, goal, t).AngleAboutUp());
}

void TweenToPathTransform::Read(FieldReader& fields) {
    TweenFromTo::Read(fields);
    fields.Read("transformToPoint", TransformToPoint);
    fields.ReadTransforms("pointsTransform", PointsTransform);
    fields.Read("pointsVector", PointsVector);
    fields.Read("toggle", Toggle);
    fields.Read("rotationSmoothness", RotationSmoothness);
    fields.Read("target", Target);
}

}  // namespace tarnivo
