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

    Vec3 Position() const { return World().toWorld.offset; }
    void SetPosition(Vec3 world);
    float Rotation() const { return World().rotation; }
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const { return World().scale; }

    // Local space of this transform to world space and back (rotation, scale and parents).
    Vec3 TransformPoint(Vec3 local) const { return World().toWorld.Point(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return World().toLocal.Point(world); }
    // A local direction or offset in world space: rotation and scale, not position.
    Vec3 TransformVector(Vec3 local) const { return World().toWorld.Vector(local); }
    // The local forward (+y) and right (+x) axes in world space.
    Vec3 Forward() const;
    Vec3 Right() const;

    SceneObject& Owner() const { return owner_; }
    Transform* Parent() const;

    // Moves on whenever the world placement may have changed since it was last read: a change of
    // the local values, of the parent, or of any parent's values. A cache of world values that
    // noted it is still good while it holds.
    std::uint64_t Version() const { return version_; }

private:
    friend class SceneObject;

    // x and y turn and scale together; z (height) only scales.
    struct Affine {
        float xx = 1, xy = 0, yx = 0, yy = 1, zz = 1;
        Vec3 offset{};

        Vec3 Vector(Vec3 v) const { return {xx * v.x + xy * v.y, yx * v.x + yy * v.y, zz * v.z}; }
        Vec3 Point(Vec3 p) const { return Vector(p) + offset; }
    };

    // The world values, kept until this transform or a parent changes.
    struct WorldCache {
        Affine toWorld;
        Affine toLocal;
        float rotation = 0;
        Vec3 scale = Vec3::One();
    };

    // Marks this transform and everything below it as moved. A stale transform's children are
    // stale too (a child is refreshed only through its parent), so the walk stops at one.
    void MarkChanged();
    const WorldCache& World() const {
        if (worldStale_) [[unlikely]] {
            RefreshWorld();
        }
        return world_;
    }
    void RefreshWorld() const;

    SceneObject& owner_;
    std::uint64_t version_ = 0;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
    mutable bool worldStale_ = true;
    mutable WorldCache world_;
};

}  // namespace engine
