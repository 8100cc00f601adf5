// DataExtensions: small helpers the game shares: forgiving JSON for plain records, a list
// comparison and shuffle, compact countdown texts and the two-letter code of a language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/JsonText.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/CustomVector3.h"
#include "game/level/SystemLanguage.h"

namespace game {

class DataExtensions {
public:
    // The record's compact JSON (no spaces), keys in field order. T is declared with
    // RAILBOX_RECORD.
    template <class T>
    static std::string ToJson(const T& record) {
        engine::Json json = record;
        return json.dump();
    }
    // The same, indented for people to read, as the level export writes it.
    template <class T>
    static std::string ToIndentedJson(const T& record) {
        engine::Json json = record;
        return json.dump(kIndent);
    }

    // The record read from json; an empty or unreadable text gives a default-made T.
    template <class T>
    static T ToDeserialized(std::string_view json) {
        T data;
        ToOutDeserialized(json, data);
        return data;
    }

    // True when data was read from json; otherwise data is a default-made T and the result is
    // false (for the empty text as well).
    template <class T>
    static bool ToOutDeserialized(std::string_view json, T& data) {
        if (!json.empty()) {
            try {
                if (auto parsed = engine::JsonText::Parse(json, nullptr)) {
                    data = parsed->template get<T>();
                    return true;
                }
            } catch (const engine::Json::exception&) {
                // Unreadable text counts as no text.
            }
        }
        data = T();
        return false;
    }

    static engine::Vec3 ToEngineVector3(const CustomVector3& vector);

    // Same length and equal values at every position; two empty lists are equal.
    static bool IsListEquals(std::span<const std::int32_t> list,
                             std::span<const std::int32_t> otherList);

    // Shuffles any indexable list in place (Fisher–Yates from the back).
    template <class List>
    static void ShuffleList(List& list) {
        std::mt19937 random(std::random_device{}());
        ShuffleList(list, random);
    }

    template <class List, std::uniform_random_bit_generator Random>
    static void ShuffleList(List& list, Random& random) {
        for (std::size_t n = std::size(list); n-- > 1;) {
            std::uniform_int_distribution<std::size_t> pick(0, n);
            using std::swap;
            swap(list[pick(random)], list[n]);
        }
    }

    // "1d:1h", "1h:2m", "1m:5s" or "59s": the two largest units present. Whole seconds count;
    // a negative duration shows as "0s".
    static std::string DisplayTimeWithSymbols(int seconds);
    static std::string DisplayTimeWithSymbols(double seconds);
    // "1d:1h:2m", "1:2:5" (hours), "1:5" (minutes) or "59s".
    static std::string DisplayLongerTimeWithSymbols(double seconds);

    // The two-letter code used for the player's country; empty for Hungarian, Hindi, an
    // undetermined language and any value past the last one.
    static std::string CountryCode(SystemLanguage language);

    // The two relative moves end without callbacks when either object is destroyed (inside a
    // sequence the move stops writing and the sequence goes on).
    //
    // Moves `transform` to `target`'s position plus an offset in world axes, from its present
    // offset to `targetLocalEndPosition`; it follows the target if the target moves. The
    // target's rotation and scale are not applied. The tween's target is `transform`.
    static engine::TweenHandle TweenMoveInTargetLocalSpace(engine::Transform& transform,
                                                           engine::Transform& target,
                                                           engine::Vec3 targetLocalEndPosition,
                                                           float duration);
    // Moves `transform` in `target`'s local space (its rotation and scale applied) from where
    // it is to `targetLocalEndPosition`, on a parabola rising `arcHeight` along the target's
    // local up axis (height, z) at the middle. The tween runs 0 to 1, linear.
    static engine::TweenHandle TweenMoveInTargetLocalSpaceWithArc(
        engine::Transform& transform, engine::Transform& target,
        engine::Vec3 targetLocalEndPosition, float arcHeight, float duration);

private:
    static constexpr int kIndent = 4;
};

}  // namespace game
