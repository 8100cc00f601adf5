// Quaternion: turns about up, the short-way blend and the angle about up.
#include "tarnivo/Quaternion.h"

#include <cmath>
#include <numbers>

namespace tarnivo {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Quaternion Quaternion::AboutUp(float degrees) {
    const float half = degrees * kRadians * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1 - t;
    float wb = t;
    if (dot < 0.9995f) {
        const float angle = std::acos(dot);
        const float sine = std::sin(angle);
        wa = std::sin((1 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                 wa * a.w + wb * b.w};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length > 0) {
        q = {q.x / length, q.y / length, q.z / length, q.w / length};
    }
    return q;
}

float Quaternion::AngleAboutUp() const {
    // The yaw of the rotation: how far it turns the ground-plane x axis about z.
    const float siny = 2 * (w * z + x * y);
    const float cosy = 1 - 2 * (y * y + z * z);
    return std::atan2(siny, cosy) / kRadians;
}

}  // namespace tarnivo
