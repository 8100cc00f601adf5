// AnimationCurve: a value over time through keyframes joined by Hermite segments, used as a
// custom ease (progress 0..1 in, eased progress out) and by views that author their easing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class FieldReader;

class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;   // slope arriving at the key
        float outTangent = 0;  // slope leaving the key
        friend bool operator==(const Key&, const Key&) = default;
    };

    // The straight line from (0, 0) to (1, 1).
    AnimationCurve();
    // Keys in ascending time; an empty curve reads 0 everywhere.
    explicit AnimationCurve(std::vector<Key> keys);

    static AnimationCurve Linear() { return AnimationCurve(); }
    static AnimationCurve Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

    // Reads {"keys": [[time, value, inTangent, outTangent], ...]}; a key may also be
    // [time, value] (flat tangents) or {"time", "value", "inTangent", "outTangent"}.
    // Throws std::invalid_argument naming the bad field.
    static AnimationCurve FromJson(const Json& json);
    // The curve under a template field `key`, linear when absent; a malformed one is the
    // field's fault.
    static AnimationCurve Read(FieldReader& fields, std::string_view key);

    // Before the first key and after the last the curve holds their values.
    float Evaluate(float time) const;
    // Evaluates at `progress` (0..1) spread over the time span of the keys, so a curve
    // authored over any span eases a whole tween.
    float EvaluateProgress(float progress) const;

    const std::vector<Key>& Keys() const { return keys_; }
    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Key> keys_;
};

}  // namespace engine
