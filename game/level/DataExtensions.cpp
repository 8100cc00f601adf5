/*
 * Turns durations into short texts and languages into two-letter codes, and starts tweens that
 * move one object relative to another. The duration texts share one split into whole days, hours,
 * minutes and seconds. Both tweens keep a RelativeMove alive through their callbacks; it looks the
 * two objects up through checked handles at each call, so a destroyed one ends the move instead of
 * being touched. The tween has to exist before it can be bound to the RelativeMove, which needs
 * the handle to kill it.
 */
#include "game/level/DataExtensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenEngine.h"

namespace game {
namespace {

// The moved object and its reference of a relative move, held by checked handles and shared by
// the tween's reading and writing. The tween engine ends a tween whose target object (the moved
// one) is destroyed; the reference going ends it here, as silently.
class RelativeMove {
public:
    // Good only within the callback that resolved it; holding these references longer would bypass
    // the handle check.
    struct Transforms {
        engine::Transform& moving;
        engine::Transform& reference;
    };

    RelativeMove(engine::Transform& moving, engine::Transform& reference)
        : moving_(moving.Owner().Handle()), reference_(reference.Owner().Handle()) {}

    engine::TweenHandle Bind(engine::TweenHandle tween) {
        tween_ = tween;
        return tween;
    }

    // Both transforms while both objects exist; otherwise the move ends. Inside a sequence it
    // cannot be killed alone, so it just writes nothing more.
    std::optional<Transforms> Resolve() {
        engine::SceneObject* moving = moving_.Get();
        engine::SceneObject* reference = reference_.Get();
        if (moving && reference) {
            return Transforms{moving->GetTransform(), reference->GetTransform()};
        }
        // The kill callback is cleared before Kill, because the move has to end without callbacks.
        tween_.OnKill(nullptr);
        tween_.Kill();
        return std::nullopt;
    }

private:
    engine::ObjectHandle moving_;
    engine::ObjectHandle reference_;
    engine::TweenHandle tween_;
};

// The largest duration shown; a longer one shows as this one.
constexpr std::int64_t kLongestSeconds = 922'337'203'685;

// Hours stay within 0 to 23, minutes and seconds within 0 to 59; days take whatever is left.
struct Parts {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
};

// Fractions are cut off, so 59.9 counts as 59. Zero, negative and NaN input fails both comparisons
// and stays 0. The cap is tested before the cast, since casting a double outside the integer's
// range is undefined.
Parts Split(double seconds) {
    std::int64_t whole = 0;
    if (seconds >= static_cast<double>(kLongestSeconds)) {
        whole = kLongestSeconds;
    } else if (seconds > 0) {
        whole = static_cast<std::int64_t>(seconds);
    }
    // For example, 90061 gives 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 1 second.
    return {whole / 86'400, whole / 3'600 % 24, whole / 60 % 60, whole % 60};
}

// Indexed by the numeric value of SystemLanguage, so the order matters and the empty entries must
// keep their places.
constexpr std::array<const char*, 44> kCountryCodes = {
    "AF", "DZ", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "US", "ET", "FO", "FI", "FR",
    "DE", "EL", "HE", "",   "IS", "ID", "IT", "JA", "KO", "LV", "LT", "NB", "PL", "PT", "RO",
    "RU", "SR", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI", "CN", "CN", "",   "",
};

}  // namespace

engine::Vec3 DataExtensions::ToEngineVector3(const CustomVector3& vector) {
    return {vector.X, vector.Y, vector.Z};
}

bool DataExtensions::IsListEquals(std::span<const std::int32_t> list,
                                  std::span<const std::int32_t> otherList) {
    // The four-iterator form also compares the lengths; with three iterators a shorter second list
    // would be read past its end.
    return std::equal(list.begin(), list.end(), otherList.begin(), otherList.end());
}

std::string DataExtensions::DisplayTimeWithSymbols(int seconds) {
    return DisplayTimeWithSymbols(static_cast<double>(seconds));
}

std::string DataExtensions::DisplayTimeWithSymbols(double seconds) {
    Parts t = Split(seconds);
    // The largest nonzero unit picks the format, and the unit after it is shown even when it is 0:
    // 3600 gives "1h:0m".
    if (t.days > 0) {
        return fmt::format("{}d:{}h", t.days, t.hours);
    }
    if (t.hours > 0) {
        return fmt::format("{}h:{}m", t.hours, t.minutes);
    }
    if (t.minutes > 0) {
        return fmt::format("{}m:{}s", t.minutes, t.seconds);
    }
    return fmt::format("{}s", t.seconds);
}

std::string DataExtensions::DisplayLongerTimeWithSymbols(double seconds) {
    // Numbers are not padded, and seconds are dropped once there are days: 90061 gives "1d:1h:1m".
    Parts t = Split(seconds);
    if (t.days > 0) {
        return fmt::format("{}d:{}h:{}m", t.days, t.hours, t.minutes);
    }
    if (t.hours > 0) {
        return fmt::format("{}:{}:{}", t.hours, t.minutes, t.seconds);
    }
    if (t.minutes > 0) {
        return fmt::format("{}:{}", t.minutes, t.seconds);
    }
    return fmt::format("{}s", t.seconds);
}

std::string DataExtensions::CountryCode(SystemLanguage language) {
    // A negative value wraps to a huge unsigned index, so the single bound check below covers it
    // too.
    auto index = static_cast<std::size_t>(static_cast<int>(language));
    return index < kCountryCodes.size() ? kCountryCodes[index] : "";
}

engine::TweenHandle DataExtensions::TweenMoveInTargetLocalSpace(engine::Transform& transform,
                                                                engine::Transform& target,
                                                                engine::Vec3 targetLocalEndPosition,
                                                                float duration) {
    auto move = std::make_shared<RelativeMove>(transform, target);
    return move->Bind(
        engine::Platform::Tweens()
            .To(
                [move] {
                    const auto objects = move->Resolve();
                    // The zero vector is only a filler for a move that has ended; the setter then
                    // finds an object gone as well and writes nothing.
                    return objects ? objects->moving.Position() - objects->reference.Position()
                                   : engine::Vec3{};
                },
                [move](engine::Vec3 offset) {
                    if (const auto objects = move->Resolve()) {
                        // The reference's position is read again at each write, which is what
                        // makes the object follow it.
                        objects->moving.SetPosition(objects->reference.Position() + offset);
                    }
                },
                targetLocalEndPosition, duration)
            .SetTarget(&transform)
            .SetTarget(transform.Owner().Handle()));
}

engine::TweenHandle DataExtensions::TweenMoveInTargetLocalSpaceWithArc(
    engine::Transform& transform, engine::Transform& target, engine::Vec3 targetLocalEndPosition,
    float arcHeight, float duration) {
    auto move = std::make_shared<RelativeMove>(transform, target);
    // Taken once, in the target's local space, so the whole path later turns, scales and travels
    // with the target.
    const engine::Vec3 start = target.InverseTransformPoint(transform.Position());
    return move->Bind(
        engine::Platform::Tweens()
            .Value(0, 1, duration,
                   [move, start, targetLocalEndPosition, arcHeight](float p) {
                       const auto objects = move->Resolve();
                       if (!objects) {
                           return;
                       }
                       const float t = std::clamp(p, 0.0f, 1.0f);
                       // Zero at both ends and equal to arcHeight halfway: with arcHeight 2, p =
                       // 0.5 gives 4 * 2 * 0.5 * 0.5 = 2 and p = 0.25 gives 1.5.
                       const float height = 4 * arcHeight * p * (1 - p);
                       const engine::Vec3 local = start + (targetLocalEndPosition - start) * t +
                                                  engine::Vec3{0, 0, height};
                       objects->moving.SetPosition(objects->reference.TransformPoint(local));
                   })
            .SetEase(engine::Ease::Linear)
            .SetTarget(&transform)
            .SetTarget(transform.Owner().Handle()));
}

}  // namespace game
