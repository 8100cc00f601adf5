// Quaternion: a rotation, for steps that blend rotations. Scene transforms turn only about the
// up axis (z), so a rotation is written to them as its angle about up.
#pragma once

namespace tarnivo {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {}; }
    // A turn of `degrees` about the up axis.
    static Quaternion AboutUp(float degrees);
    // Spherical interpolation the short way round; `t` outside 0..1 turns on past the ends.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

    // The angle about the up axis, in degrees from -180 to 180 (the part of the rotation that a
    // scene transform can hold).
    float AngleAboutUp() const;

    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

}  // namespace tarnivo
