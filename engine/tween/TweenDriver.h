// TweenDriver: how a value tween reads its start value and writes the eased value, kept inside
// the tween's own state, so making a tween allocates no driver (internal to the tween engine).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

// Unclamped, so eases that overshoot carry the value past its ends.
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return Vec3::Lerp(a, b, t);
}
inline Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

template <class T>
class ValueDriver {
public:
    // Without a getter the start value is `start` as given.
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T start, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(start), end_(end) {}

    // Reads the start value; called once, when the tween first starts.
    void Capture() {
        if (getter_) {
            start_ = getter_();
        }
    }
    // Writes the value at eased progress `eased` of cycle `cycle` (0 unless the loops are
    // incremental, where each cycle adds one whole change).
    void Apply(float eased, int cycle) const {
        setter_(Mix(start_, end_, static_cast<float>(cycle) + eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_;
    T end_;
};

// A sequence has none; a value tween one of the value kinds.
using TweenDriver =
    std::variant<std::monostate, ValueDriver<float>, ValueDriver<Vec3>, ValueDriver<Color>>;

inline void CaptureStart(TweenDriver& driver) {
    std::visit(
        [](auto& value) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                value.Capture();
            }
        },
        driver);
}

inline void ApplyValue(const TweenDriver& driver, float eased, int cycle) {
    std::visit(
        [&](const auto& value) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                value.Apply(eased, cycle);
            }
        },
        driver);
}

}  // namespace engine
