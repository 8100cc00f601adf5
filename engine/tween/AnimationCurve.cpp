// AnimationCurve: Hermite evaluation and the JSON reader.
#include "engine/tween/AnimationCurve.h"

#include "engine/core/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw std::invalid_argument("animation curve: " + field + " " + problem);
}

// The finite check comes before narrowing to float, so no infinity or NaN from the document enters
// the key comparisons or the interpolation.
float Number(const Json& value, const std::string& field) {
    if (!value.is_number()) {
        Fail(field, "is not a number");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        Fail(field, "is not a finite number");
    }
    return static_cast<float>(number);
}

// Accepts both notations of a key. Tangents left out keep their default of 0, so the curve is flat
// at that key. The field name grows with each level, as in keys[2][1] or keys[2].time, so an error
// points at the exact number.
AnimationCurve::Key ReadKey(const Json& json, const std::string& field) {
    AnimationCurve::Key key;
    if (json.is_array()) {
        if (json.size() != 2 && json.size() != 4) {
            Fail(field, "needs 2 numbers (time, value) or 4 (time, value, in and out tangent)");
        }
        key.time = Number(json[0], field + "[0]");
        key.value = Number(json[1], field + "[1]");
        if (json.size() == 4) {
            key.inTangent = Number(json[2], field + "[2]");
            key.outTangent = Number(json[3], field + "[3]");
        }
        return key;
    }
    if (!json.is_object()) {
        Fail(field, "is neither a list of numbers nor an object");
    }
    // Checked before the lookups below, because indexing a const JSON object with an absent name
    // is not allowed.
    for (const char* required : {"time", "value"}) {
        if (!json.contains(required)) {
            Fail(field, std::string("has no \"") + required + "\"");
        }
    }
    key.time = Number(json["time"], field + ".time");
    key.value = Number(json["value"], field + ".value");
    if (json.contains("inTangent")) {
        key.inTangent = Number(json["inTangent"], field + ".inTangent");
    }
    if (json.contains("outTangent")) {
        key.outTangent = Number(json["outTangent"], field + ".outTangent");
    }
    return key;
}

}  // namespace

// Both tangents of 1 match the slope from (0, 0) to (1, 1), which makes the Hermite segment an
// exact straight line.
AnimationCurve::AnimationCurve() : keys_{{0, 0, 1, 1}, {1, 1, 1, 1}} {}

// Takes the keys as they are; ascending times are the caller's duty here, while FromJson checks
// them.
AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

AnimationCurve AnimationCurve::Read(FieldReader& fields, std::string_view key) {
    const Json* curve = fields.Find(key);
    if (!curve) {
        return Linear();
    }
    // Rethrows through the reader so that the message also carries the template field, with the
    // curve's own complaint as the detail.
    try {
        return FromJson(*curve);
    } catch (const std::exception& e) {
        fields.Fail(key, std::string("is not a curve: ") + e.what());
    }
}

AnimationCurve AnimationCurve::FromJson(const Json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("animation curve: not a JSON object with \"keys\"");
    }
    const auto found = json.find("keys");
    if (found == json.end()) {
        Fail("\"keys\"", "is missing");
    }
    if (!found->is_array() || found->empty()) {
        Fail("\"keys\"", "is not a non-empty list");
    }
    std::vector<Key> keys;
    keys.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i) {
        const std::string field = "keys[" + std::to_string(i) + "]";
        Key key = ReadKey((*found)[i], field);
        // Times must strictly increase: Evaluate searches them by bisection and divides by the gap
        // between neighbours, which equal times would make zero.
        if (!keys.empty() && key.time <= keys.back().time) {
            Fail(field, "has time " + std::to_string(key.time) +
                            ", not after the time of the key before it (" +
                            std::to_string(keys.back().time) + ")");
        }
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The two returns above leave only times strictly between the first and last key, so the
    // search finds neither the first key nor the end, and both a and b exist. A time exactly on an
    // inner key takes that key as a, with s = 0.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so each is multiplied by
    // span. For the linear curve at 0.25 the terms are 0 + 0.140625 + 0.15625 - 0.046875 = 0.25.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// Keys running from time 2 to 6 are read at time 3 for progress 0.25. Progress outside 0 to 1
// lands outside the keys and gets the end values. A single key has no span and gives its value
// throughout.
float AnimationCurve::EvaluateProgress(float progress) const {
    if (keys_.empty()) {
        return 0;
    }
    const float start = keys_.front().time;
    return Evaluate(start + progress * (keys_.back().time - start));
}

}  // namespace engine
