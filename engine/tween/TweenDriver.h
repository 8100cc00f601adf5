// TweenDriver: how a value tween reads its start value and writes the eased value
// (internal to the tween engine).
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value; called once, when the tween first starts.
    virtual void Capture() = 0;
    // Writes the value at eased progress `eased` of cycle `cycle` (0 unless the loops are
    // incremental, where each cycle adds one whole change).
    virtual void Apply(float eased, int cycle) = 0;
};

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
class ValueDriver final : public TweenDriver {
public:
    // Without a getter the start value is `start` as given.
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T start, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(start), end_(end) {}

    void Capture() override {
        if (getter_) {
            start_ = getter_();
        }
    }
    void Apply(float eased, int cycle) override {
        setter_(Mix(start_, end_, static_cast<float>(cycle) + eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_;
    T end_;
};

}  // namespace engine
