// Ease: the standard Penner shapes with overshoot and period, plus the flash shapes.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Four arcs of one parabola, each moved to its own centre and raised so that neighbours meet at 1.
// Since n is d squared, the first arc reaches 1 exactly at t = 1 / d, and the last gives 0.125 *
// 0.125 + 0.984375 = 1 at t = 1.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Amplitude below 1 cannot reach the end value, so it is raised to 1 as in the classic form.
struct ElasticShape {
    double amplitude;
    double period;
    // Phase offset that makes amplitude * sin(shift * kTwoPi / period) equal 1, so the wave meets
    // the start or end value without a jump.
    double shift;

    // A period of zero or less selects the default. The amplitude is settled before the shift,
    // because asin(1 / amplitude) is defined only from 1 upward; at exactly 1 both branches give a
    // quarter period.
    ElasticShape(double overshoot, double periodIn, double defaultPeriod)
        : amplitude(overshoot), period(periodIn > 0 ? periodIn : defaultPeriod) {
        if (amplitude < 1) {
            amplitude = 1;
            shift = period / 4;
        } else {
            shift = period / kTwoPi * std::asin(1 / amplitude);
        }
    }
    // The decaying wave at an exponent x (0 at the settled end) and phase time u.
    double Wave(double x, double u) const {
        // The factor is 1 at x = 0 and falls to 2^-10, about 0.001, at x = -1.
        return amplitude * std::pow(2.0, 10 * x) * std::sin((u - shift) * kTwoPi / period);
    }
};

// The ends are returned directly because the wave has not fully died out at t = 0, where about a
// thousandth of the amplitude can remain.
double InElastic(double t, double overshoot, double period) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    const ElasticShape e(overshoot, period, 0.3);
    return -e.Wave(t - 1, t - 1);
}

double OutElastic(double t, double overshoot, double period) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    const ElasticShape e(overshoot, period, 0.3);
    // Near t = 0 the wave is -1, so adding 1 starts the curve at 0; it then swings around 1 as the
    // wave decays.
    return e.Wave(-t, t) + 1;
}

double InOutElastic(double t, double overshoot, double period) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    const ElasticShape e(overshoot, period, 0.45);
    // Maps t to -1..1, growing before the middle and decaying after it. At u = 0 the wave is -1,
    // so both halves meet at 0.5.
    const double u = 2 * t - 1;
    if (u < 0) {
        return -0.5 * e.Wave(u, u);
    }
    return 0.5 * e.Wave(-u, u) + 1;
}

// The halves meet at t = 0.5 for any s, since s cancels there: u is 1 in the first and -1 in the
// second, and both give 0.5.
double InOutBack(double t, double s) {
    s *= 1.525;
    if (t < 0.5) {
        const double u = 2 * t;
        return 0.5 * (u * u * ((s + 1) * u - s));
    }
    const double u = 2 * t - 2;
    return 0.5 * (u * u * ((s + 1) * u + s) + 2);
}

// The second half is the first turned around the middle: with power 2, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875.
double InOutPower(double t, double power) {
    return t < 0.5 ? std::pow(2 * t, power) / 2 : 1 - std::pow(2 - 2 * t, power) / 2;
}

// A triangle wave between the start (0) and the end (1) with `overshoot` rounded legs: an odd
// number of legs ends on the end value, an even number back on the start. Each leg is shaped
// by `leg`; `period` from -1 to 1 draws the turning points toward the final value, late ones
// for a positive power (the flashes fade), early ones for a negative power (they grow).
template <class Leg>
double FlashShape(double t, double overshoot, double period, Leg leg) {
    // Rounded to whole legs and at least one, which keeps the division by legs valid and the end
    // on 0 or 1.
    const int legs = std::max(1, static_cast<int>(std::lround(overshoot)));
    const double power = std::clamp(period, -1.0, 1.0);
    const double final = legs % 2 == 1 ? 1 : 0;
    // Height of turning point j. The outer points stay unpulled so the start and end values hold.
    // With 4 legs and period 1 the final value is 0, and the peaks at j = 1 and 3 drop to 0.75 and
    // 0.25; with period -1 they become 0.25 and 0.75.
    const auto point = [&](int j) {
        const double raw = j % 2 == 1 ? 1 : 0;
        if (j == 0 || j == legs) {
            return raw;
        }
        const double along = static_cast<double>(j) / legs;
        const double pull = power >= 0 ? power * along : -power * (1 - along);
        return raw + (final - raw) * pull;
    };
    const double scaled = std::clamp(t, 0.0, 1.0) * legs;
    // At t = 1 the scaled time equals legs, so the last leg is kept and run to its end instead of
    // starting one beyond it.
    const int k = std::min(static_cast<int>(scaled), legs - 1);
    const double from = point(k);
    return from + (point(k + 1) - from) * leg(scaled - k);
}

// s is the overshoot, read by the back, elastic and flash shapes; period matters only to the last
// two. Many of the plain formulas do not clamp t, so a value outside 0 to 1 extrapolates.
double Evaluate(Ease ease, double t, double s, double period) {
    switch (ease) {
        // A custom curve is not known here, so its progress passes through unchanged.
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return std::pow(t, 4);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return std::pow(t, 5);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // The formula alone would give 2^-10 at t = 0, not 0; the other exponential shapes pin
            // their ends for the same reason.
            return t <= 0 ? 0 : std::pow(2.0, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) {
                return t <= 0 ? 0 : 1;
            }
            return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, 10 - 20 * t)) / 2;
        case Ease::InCirc:
            // The max keeps the root real when t lies slightly outside 0 to 1.
            return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(std::max(0.0, 1 - 4 * t * t))) / 2
                           : (std::sqrt(std::max(0.0, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
        case Ease::InElastic:
            return InElastic(t, s, period);
        case Ease::OutElastic:
            return OutElastic(t, s, period);
        case Ease::InOutElastic:
            return InOutElastic(t, s, period);
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1;
        case Ease::InOutBack:
            return InOutBack(t, s);
        case Ease::InBounce:
            // The in form is the out form run backwards and flipped; the in-out form below joins
            // half-size copies of both at 0.5.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
            return FlashShape(t, s, period, [](double u) { return u; });
        case Ease::InFlash:
            return FlashShape(t, s, period, [](double u) { return u * u; });
        case Ease::OutFlash:
            return FlashShape(t, s, period, [](double u) { return 1 - (1 - u) * (1 - u); });
        case Ease::InOutFlash:
            return FlashShape(t, s, period, [](double u) { return InOutPower(u, 2); });
        // Already at the end value for any t, so there is no transition.
        case Ease::Zero:
            return 1;
    }
    // Reached only by a value that matches no case, which then behaves as linear.
    return t;
}

}  // namespace

// Checks the range before the cast, so a number below 0 or above Custom gives an empty result
// instead of an unnamed Ease.
std::optional<Ease> EaseFromNumber(int number) {
    if (number < 0 || number > static_cast<int>(Ease::Custom)) {
        return std::nullopt;
    }
    return static_cast<Ease>(number);
}

// The shapes are computed in double and narrowed once at the end, so rounding does not build up in
// the powers and waves.
float EaseValue(Ease ease, float t, float overshoot, float period) {
    return static_cast<float>(Evaluate(ease, t, overshoot, period));
}

}  // namespace engine
