// Ease: the numbered ease shapes of the tween engine and their evaluation.
#pragma once

#include <optional>

namespace engine {

// Numbered as authored data stores them; the numbers must not change.
enum class Ease {
    Unset = 0,  // the engine's default shape, OutQuad
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    Zero = 36,    // jumps to the end at once: the shape of a tween without duration
    Custom = 37,  // the tween's own animation curve
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Back eases overshoot by this much; elastic eases take it as their amplitude; flash eases
// round it to their number of flashes.
inline constexpr float kDefaultOvershoot = 1.70158f;
// 0 picks each shape's own period (elastic 0.3, in-out elastic 0.45). For flash eases it is the
// power from -1 (flashes grow) through 0 (all equal) to 1 (flashes fade toward the end value).
inline constexpr float kDefaultPeriod = 0;

// The ease stored under `number`, or nothing for a number outside 0..37.
std::optional<Ease> EaseFromNumber(int number);

// The eased progress for a linear progress `t` from 0 to 1. Custom has no curve here and
// reads as Linear; the tween engine evaluates the tween's curve instead.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot,
                float period = kDefaultPeriod);

}  // namespace engine
