// TweenTransformProperty: the step kinds that move one value of a transform: its position,
// Euler angles and rotation, in its parent's space or in the world, and its local scale. Each
// kind is its property here and TweenProperty over it. Scene transforms turn only about the up
// axis, so the turning kinds write the turn about up of their value.
#pragma once

#include "engine/core/Transform.h"
#include "tarnivo/Enumerations.h"
#include "tarnivo/FieldReader.h"
#include "tarnivo/Quaternion.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenProperty.h"
#include "tarnivo/TweenQuaternion.h"
#include "tarnivo/TweenVector3.h"

namespace tarnivo {

// What the properties that work in a space share: the field that chooses it.
struct TransformInSpace {
    using Object = engine::Transform;

    tarnivo::Space Space = tarnivo::Space::Self;

    void ReadFields(FieldReader& fields) { fields.Read("space", Space); }

protected:
    // The turn about up in Space, in degrees.
    float Turn(const engine::Transform& transform) const;
    void SetTurn(engine::Transform& transform, float degrees) const;
};

// A missing transform reads (0, 0, 0).
struct TransformPosition : TransformInSpace {
    static constexpr StepKindInfo Info{"TweenTransformPosition", "Transform/Position",
                                       "Transform Position"};
    static engine::Vec3 Missing() { return {}; }
    engine::Vec3 Get(const engine::Transform& transform) const;
    void Set(engine::Transform& transform, engine::Vec3 position) const;
};
using TweenTransformPosition = TweenProperty<TweenVector3, TransformPosition>;

// In degrees: (0, 0, the turn about up from 0 to 360); x and y are not written. A missing
// transform reads (0, 0, 0).
struct TransformEulerAngles : TransformInSpace {
    static constexpr StepKindInfo Info{"TweenTransformEulerAngles", "Transform/Euler Angles",
                                       "Transform Euler Angles"};
    static engine::Vec3 Missing() { return {}; }
    engine::Vec3 Get(const engine::Transform& transform) const;
    void Set(engine::Transform& transform, engine::Vec3 angles) const {
        SetTurn(transform, angles.z);
    }
};
using TweenTransformEulerAngles = TweenProperty<TweenVector3, TransformEulerAngles>;

// Turns the short way from one rotation to the other; a missing transform reads the identity.
struct TransformRotation : TransformInSpace {
    static constexpr StepKindInfo Info{"TweenTransformRotation", "Transform/Rotation",
                                       "Transform Rotation"};
    static Quaternion Missing() { return Quaternion::Identity(); }
    Quaternion Get(const engine::Transform& transform) const {
        return Quaternion::AboutUp(Turn(transform));
    }
    void Set(engine::Transform& transform, Quaternion rotation) const {
        SetTurn(transform, rotation.AngleAboutUp());
    }
};
using TweenTransformRotation = TweenProperty<TweenQuaternion, TransformRotation>;

// The local scale; a missing transform reads (1, 1, 1).
struct TransformScale {
    using Object = engine::Transform;
    static constexpr StepKindInfo Info{"TweenTransformScale", "Transform/Scale", "Transform Scale"};
    static engine::Vec3 Missing() { return engine::Vec3::One(); }
    static engine::Vec3 Get(const engine::Transform& transform) { return transform.LocalScale(); }
    static void Set(engine::Transform& transform, engine::Vec3 scale) {
        transform.SetLocalScale(scale);
    }
};
using TweenTransformScale = TweenProperty<TweenVector3, TransformScale>;

}  // namespace tarnivo
