// Transform: local position, rotation about the up axis (degrees) and scale, relative to the
// parent.
#pragma once

#include <cstdint>

#include "engine/core/Vec3.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkChanged();
    }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        MarkChanged();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkChanged();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;

    // Local space of this transform to world space and back (rotation, scale and parents).
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The local forward (+y) and right (+x) axes in world space.
    Vec3 Forward() const;
    Vec3 Right() const;

    SceneObject& Owner() const { return owner_; }
    Transform* Parent() const;

    // Grows with every change of the local values or of the parent; with the versions of the
    // parents it tells a cache of world values whether it is still good.
    std::uint64_t Version() const { return version_; }

private:
    friend class SceneObject;

    void MarkChanged() { ++version_; }

    SceneObject& owner_;
    std::uint64_t version_ = 0;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
