#include "game/level/DataExtensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenEngine.h"

namespace game {
namespace {

// The largest duration shown; a longer one shows as this one.
constexpr std::int64_t kLongestSeconds = 922'337'203'685;

struct Parts {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
};

Parts Split(double seconds) {
    std::int64_t whole = 0;
    if (seconds >= static_cast<double>(kLongestSeconds)) {
        whole = kLongestSeconds;
    } else if (seconds > 0) {
        whole = static_cast<std::int64_t>(seconds);
    }
    return {whole / 86'400, whole / 3'600 % 24, whole / 60 % 60, whole % 60};
}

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
    return std::ranges::equal(list, otherList);
}

std::string DataExtensions::DisplayTimeWithSymbols(int seconds) {
    return DisplayTimeWithSymbols(static_cast<double>(seconds));
}

std::string DataExtensions::DisplayTimeWithSymbols(double seconds) {
    Parts t = Split(seconds);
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
    auto index = static_cast<std::size_t>(static_cast<int>(language));
    return index < kCountryCodes.size() ? kCountryCodes[index] : "";
}

engine::TweenHandle DataExtensions::TweenMoveInTargetLocalSpace(engine::Transform& transform,
                                                                engine::Transform& target,
                                                                engine::Vec3 targetLocalEndPosition,
                                                                float duration) {
    engine::Transform* moving = &transform;
    engine::Transform* anchor = &target;
    return engine::Platform::Tweens()
        .To([moving, anchor] { return moving->Position() - anchor->Position(); },
            [moving, anchor](engine::Vec3 offset) {
                moving->SetPosition(anchor->Position() + offset);
            },
            targetLocalEndPosition, duration)
        .SetTarget(&transform)
        .SetTarget(transform.Owner().Handle());
}

engine::TweenHandle DataExtensions::TweenMoveInTargetLocalSpaceWithArc(
    engine::Transform& transform, engine::Transform& target, engine::Vec3 targetLocalEndPosition,
    float arcHeight, float duration) {
    engine::Transform* moving = &transform;
    engine::Transform* anchor = &target;
    const engine::Vec3 start = target.InverseTransformPoint(transform.Position());
    return engine::Platform::Tweens()
        .Value(0, 1, duration,
               [moving, anchor, start, targetLocalEndPosition, arcHeight](float p) {
                   const float t = std::clamp(p, 0.0f, 1.0f);
                   const float height = 4 * arcHeight * p * (1 - p);
                   const engine::Vec3 local =
                       start + (targetLocalEndPosition - start) * t + engine::Vec3{0, 0, height};
                   moving->SetPosition(anchor->TransformPoint(local));
               })
        .SetEase(engine::Ease::Linear)
        .SetTarget(&transform)
        .SetTarget(transform.Owner().Handle());
}

}  // namespace game
