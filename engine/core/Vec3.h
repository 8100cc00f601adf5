// Vec3: a three-float value for positions, scales and offsets (z is height).
#pragma once

#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// Plain component arithmetic on three floats, taken and returned by value. The compound operators
// and Lerp are built from +, - and *, so a change to those reaches them too. Equality compares the
// floats exactly, so results that differ only by rounding are unequal.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Uniform(float v) { return {v, v, v}; }

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }

    // Component-wise product, as scales combine.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped: between 2 and 6, t = 0.5 gives 4 and t = 1.5 runs on to 8.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr Vec2 Ground() const { return {x, y}; }
};

}  // namespace engine
