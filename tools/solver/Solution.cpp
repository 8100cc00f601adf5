// Solution: the solution file, read with a message naming the faulty field.
#include "tools/solver/Solution.h"

#include <cmath>
#include <limits>

#include "engine/core/AtomicFile.h"
#include "engine/core/FrameTime.h"
#include "engine/core/JsonText.h"
#include "engine/core/RegularFile.h"

namespace tools {
namespace {

// Times are written to a ten-thousandth, far finer than a frame. Dividing the whole count of
// steps, rather than multiplying by the step, gives the double nearest the decimal, which is
// written without a tail of float noise.
constexpr double kTimeStepsPerSecond = 1e4;

// A null `error` drops the message, so readers can call this without checking. An empty field
// leaves out its part: "a.json: Taps[2].Time: missing key" against "a.json: not JSON: ...".
void Fail(std::string* error, const std::string& file, const std::string& field,
          const std::string& text) {
    if (error) {
        *error = file + ": " + (field.empty() ? "" : field + ": ") + text;
    }
}

// A whole number of at least `least` under `key`, or nothing with the error.
std::optional<int> ReadCount(const engine::Json& record, const char* key, int least,
                             const std::string& file, const std::string& field,
                             std::string* error) {
    const auto found = record.find(key);
    if (found == record.end()) {
        Fail(error, file, field, "missing key");
        return std::nullopt;
    }
    // The type is tested first because get throws on a value that is no number. A float is refused
    // even when whole, so 3 passes and 3.0 does not. Both bounds are checked in long long, which
    // keeps the get<int> below from narrowing a value that does not fit.
    if (!found->is_number_integer() || found->get<long long>() < least ||
        found->get<long long>() > std::numeric_limits<int>::max()) {
        Fail(error, file, field,
             engine::JsonText::Excerpt(*found) + " is not a whole number of " +
                 std::to_string(least) + " or more");
        return std::nullopt;
    }
    return found->get<int>();
}

// Reads one tap and stops at its first fault, so `error` holds one message with the full name of
// the field, such as "Taps[2].Index". `field` is the tap's own place in the list, to which the key
// is added.
std::optional<TimedTap> ReadTap(const engine::Json& record, const std::string& file,
                                const std::string& field, std::string* error) {
    if (!record.is_object()) {
        Fail(error, file, field,
             "a tap is a record with Time and Trail and Index, or WaitingPlace");
        return std::nullopt;
    }
    const auto time = record.find("Time");
    if (time == record.end()) {
        Fail(error, file, field + ".Time", "missing key");
        return std::nullopt;
    }
    // The comparison is written as a negated >= so that a NaN, which fails every comparison, is
    // refused along with negative times. The upper bound keeps huge times away from the rounding
    // in FrameOf.
    if (!time->is_number() || !(time->get<double>() >= 0) ||
        time->get<double>() > static_cast<double>(std::numeric_limits<int>::max())) {
        Fail(error, file, field + ".Time",
             engine::JsonText::Excerpt(*time) + " is not a time of 0 s or more");
        return std::nullopt;
    }
    TimedTap tap;
    tap.Frame = Solution::FrameOf(time->get<double>());
    const bool onTrail = record.contains("Trail") || record.contains("Index");
    const bool atPlace = record.contains("WaitingPlace");
    // The two flags are equal when both forms are present or neither is, and both cases are
    // refused. Either of Trail and Index counts as the trail form, so Index with WaitingPlace is a
    // clash, while Trail alone passes here and fails below for its missing Index.
    if (onTrail == atPlace) {
        Fail(error, file, field,
             onTrail ? "names both a trail train (Trail, Index) and a WaitingPlace"
                     : "names no train: give Trail and Index, or WaitingPlace");
        return std::nullopt;
    }
    if (atPlace) {
        const auto place =
            ReadCount(record, "WaitingPlace", 0, file, field + ".WaitingPlace", error);
        if (!place) {
            return std::nullopt;
        }
        tap.Target = TapTarget::AtPlace(*place);
        return tap;
    }
    const auto trail = ReadCount(record, "Trail", 0, file, field + ".Trail", error);
    // Index is read only once Trail is good; otherwise a second fault would overwrite the message
    // about the first. An empty `index` therefore stands for a failure of either key.
    const auto index =
        trail ? ReadCount(record, "Index", 0, file, field + ".Index", error) : std::nullopt;
    if (!index) {
        return std::nullopt;
    }
    tap.Target = TapTarget::OnTrail(*trail, *index);
    return tap;
}

}  // namespace

// Rounds to the nearest step of a ten-thousandth: 1.23456 s becomes 12345.6 steps, then 12346,
// then 1.2346 s. FrameOf takes the result back to the same frame, as the rounding moves a time by
// at most 0.00005 s.
double Solution::TimeOf(long frame) {
    const double seconds = static_cast<double>(frame) * engine::FrameTime::kFixedStep;
    return std::round(seconds * kTimeStepsPerSecond) / kTimeStepsPerSecond;
}

// Rounds to the nearest frame instead of cutting down. A time written slightly below its frame's
// exact moment would otherwise be read back as the frame before.
long Solution::FrameOf(double seconds) {
    return std::lround(seconds / engine::FrameTime::kFixedStep);
}

// Each tap gets only the keys of its own kind, because ReadTap refuses a record that holds both
// forms. The unused numbers of the target are left out.
engine::Json Solution::ToJson() const {
    engine::Json taps = engine::Json::array();
    for (const TimedTap& tap : Taps) {
        engine::Json record;
        record["Time"] = TimeOf(tap.Frame);
        if (tap.Target.Where == TapTarget::Kind::Trail) {
            record["Trail"] = tap.Target.Trail;
            record["Index"] = tap.Target.Index;
        } else {
            record["WaitingPlace"] = tap.Target.Place;
        }
        taps.push_back(std::move(record));
    }
    engine::Json json;
    json["Level"] = Level;
    json["Taps"] = std::move(taps);
    return json;
}

// Checks the level first, then the taps in order, and gives up at the first fault with no partial
// solution. An empty list of taps is accepted, and so is any level number from 1 up; whether such
// a level exists is not looked at here.
std::optional<Solution> Solution::FromJson(const engine::Json& json, const std::string& file,
                                           std::string* error) {
    if (!json.is_object()) {
        Fail(error, file, "", "a solution is a record with Level and Taps");
        return std::nullopt;
    }
    Solution solution;
    const auto level = ReadCount(json, "Level", 1, file, "Level", error);
    if (!level) {
        return std::nullopt;
    }
    solution.Level = *level;
    const auto taps = json.find("Taps");
    if (taps == json.end()) {
        Fail(error, file, "Taps", "missing key");
        return std::nullopt;
    }
    if (!taps->is_array()) {
        Fail(error, file, "Taps", "is not a list of taps");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < taps->size(); ++i) {
        const std::string field = "Taps[" + std::to_string(i) + "]";
        auto tap = ReadTap((*taps)[i], file, field, error);
        if (!tap) {
            return std::nullopt;
        }
        // Order is judged on frames, after rounding, so taps on the same frame are allowed and
        // keep their order in the list. Since each tap is compared with the last one accepted, the
        // frames of the whole list never go back.
        if (!solution.Taps.empty() && tap->Frame < solution.Taps.back().Frame) {
            Fail(error, file, field + ".Time", "comes before the tap before it");
            return std::nullopt;
        }
        solution.Taps.push_back(*tap);
    }
    return solution;
}

std::optional<Solution> Solution::Read(const std::filesystem::path& path, std::string* error) {
    const std::string file = path.generic_string();
    const engine::RegularFile::Reading reading =
        engine::RegularFile::Read(path, engine::ReadLimits::kSolution);
    if (!reading) {
        // A missing file gets a fixed wording; every other fault passes on the reason the reader
        // gave. The field is empty since the fault lies with the file as a whole.
        Fail(error, file, "",
             reading.Why == engine::RegularFile::Fault::Missing ? "the file cannot be read"
                                                                : reading.Reason);
        return std::nullopt;
    }
    return Parse(*reading.Text, file, error);
}

// Takes text that is already in memory, and `file` serves only to name it in messages. On success
// `error` is left as it was, so callers must judge by the returned value and not by the string.
std::optional<Solution> Solution::Parse(std::string_view text, const std::string& file,
                                        std::string* error) {
    engine::JsonText::Fault fault;
    const std::optional<engine::Json> json = engine::JsonText::Parse(text, &fault);
    if (!json) {
        // Only a syntax fault is prefixed with "not JSON"; other faults keep their own text. The
        // fault's path takes the place of the field name, and an empty path drops out of the
        // message.
        const bool syntax = fault.Why == engine::JsonText::Fault::Kind::Syntax;
        Fail(error, file, fault.Path, syntax ? "not JSON: " + fault.Text : fault.Text);
        return std::nullopt;
    }
    return FromJson(*json, file, error);
}

// The taps are written in the order they are held, without a check. FromJson refuses a list whose
// frames go back, so the caller must keep them in play order for the file to be readable again.
bool Solution::Write(const std::filesystem::path& path, std::string* error) const {
    return engine::AtomicFile::Write(path, ToJson().dump(4) + "\n", error);
}

}  // namespace tools
