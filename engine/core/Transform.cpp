/*
 * Computes world placement lazily from local values and the parent's cached world values. Setters
 * store a local value and call MarkChanged, which makes the cache stale here and below; the next
 * read through World() runs RefreshWorld, which first brings the parent up to date. World-space
 * setters convert their argument to the parent's space, so the local values remain the only
 * source.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

struct Turn {
    float cos = 1;
    float sin = 0;
};

Turn TurnOf(float degrees) {
    // Most transforms are not turned; the sine and cosine are the costly part of a refresh.
    if (degrees == 0) {
        return {};
    }
    return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)};
}

Vec3 RotateAboutUp(Vec3 v, float degrees) {
    const Turn turn = TurnOf(degrees);
    return {v.x * turn.cos - v.y * turn.sin, v.x * turn.sin + v.y * turn.cos, v.z};
}

// A flattened axis has no inverse; zero maps it to local 0 instead of spreading infinities or NaN.
float SafeInverse(float v) {
    return v == 0 ? 0 : 1 / v;
}

}  // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkChanged() {
    // Counts even when already stale, so two changes without a read between them move this version
    // twice but a child's at most once.
    ++version_;
    if (worldStale_) {
        return;
    }
    worldStale_ = true;
    for (SceneObject* child : owner_.Children()) {
        child->GetTransform().MarkChanged();
    }
}

// world = parent ∘ translate(position) ∘ rotate ∘ scale, and its inverse with a zero scale
// mapped to zero, as each level would apply them one after the other.
void Transform::RefreshWorld() const {
    const Transform* parent = Parent();
    const WorldCache above = parent ? parent->World() : WorldCache{};
    const Turn turn = TurnOf(localRotation_);
    const Vec3 s = localScale_;
    const Affine& p = above.toWorld;

    Affine& w = world_.toWorld;
    // With no parent, a 90 degree turn and scale (2, 1, 1), xx is 0 and yx is 2, so local (1, 0,
    // 0) lands at (0, 2, 0).
    w.xx = (p.xx * turn.cos + p.xy * turn.sin) * s.x;
    w.xy = (p.xy * turn.cos - p.xx * turn.sin) * s.y;
    w.yx = (p.yx * turn.cos + p.yy * turn.sin) * s.x;
    w.yy = (p.yy * turn.cos - p.yx * turn.sin) * s.y;
    w.zz = p.zz * s.z;
    // The position goes through the parent alone; this transform's own turn and scale don't move
    // its origin.
    w.offset = p.Point(localPosition_);

    // Undo the scale and the turn (by -rotation) after the parent's inverse.
    const Affine& q = above.toLocal;
    const Vec3 inverse{SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
    const auto unturn = [&](Vec3 v) {
        return Vec3{(v.x * turn.cos + v.y * turn.sin) * inverse.x,
                    (v.y * turn.cos - v.x * turn.sin) * inverse.y, v.z * inverse.z};
    };
    // The columns of the parent's inverse are unturned one by one, which multiplies the two
    // matrices.
    const Vec3 column0 = unturn({q.xx, q.yx, 0});
    const Vec3 column1 = unturn({q.xy, q.yy, 0});
    Affine& l = world_.toLocal;
    l.xx = column0.x;
    l.yx = column0.y;
    l.xy = column1.x;
    l.yy = column1.y;
    l.zz = q.zz * inverse.z;
    l.offset = unturn(q.offset - localPosition_);

    // Angles add without wrapping: 350 under a parent at 20 reads 370.
    world_.rotation = above.rotation + localRotation_;
    world_.scale = Vec3::Scale(above.scale, s);
    worldStale_ = false;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
    MarkChanged();
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    // Under a parent at 30, asking for 90 stores 60.
    localRotation_ = worldDegrees - (parent ? parent->Rotation() : 0.0f);
    MarkChanged();
}

Vec3 Transform::Forward() const {
    // Uses the summed angle alone, so scale never changes the length. At 90 degrees forward is
    // (-1, 0, 0), up to rounding.
    return RotateAboutUp({0, 1, 0}, Rotation());
}
Vec3 Transform::Right() const {
    return RotateAboutUp({1, 0, 0}, Rotation());
}

}  // namespace engine
