#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Vec3 RotateAboutUp(Vec3 v, float degrees) {
    // Most transforms are not turned; the sine and cosine are the costly part of a point.
    if (degrees == 0) {
        return v;
    }
    const float c = std::cos(degrees * kDegreesToRadians);
    const float s = std::sin(degrees * kDegreesToRadians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float SafeInverse(float v) {
    return v == 0 ? 0 : 1 / v;
}

}  // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 scaled = Vec3::Scale(local, localScale_);
    const Vec3 inParent = localPosition_ + RotateAboutUp(scaled, localRotation_);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = Parent();
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = RotateAboutUp(inParent - localPosition_, -localRotation_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
    MarkChanged();
}

float Transform::Rotation() const {
    const Transform* parent = Parent();
    return localRotation_ + (parent ? parent->Rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    localRotation_ = worldDegrees - (parent ? parent->Rotation() : 0.0f);
    MarkChanged();
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vec3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::Forward() const {
    return RotateAboutUp({0, 1, 0}, Rotation());
}
Vec3 Transform::Right() const {
    return RotateAboutUp({1, 0, 0}, Rotation());
}

}  // namespace engine
