// Solution: a winning play of a level as a file: the level and the taps, each at a virtual time
// from the level's start and aimed at a train as a player sees it (docs/levels.md):
//   {"Level": 3, "Taps": [{"Time": 1.2, "Trail": 0, "Index": 0}, {"Time": 9.5, "WaitingPlace": 1}]}
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "tools/solver/TapTarget.h"

namespace tools {

struct Solution {
    int Level = 0;
    std::vector<TimedTap> Taps;

    // Seconds of the virtual clock, to the nearest frame and back.
    static double TimeOf(long frame);
    static long FrameOf(double seconds);

    engine::Json ToJson() const;
    // Nothing, with `error` naming the file and the field, for a record that is not a solution.
    static std::optional<Solution> FromJson(const engine::Json& json, const std::string& file,
                                            std::string* error);
    // The text of a solution file as Read reads it, its faults naming `file`.
    static std::optional<Solution> Parse(std::string_view text, const std::string& file,
                                         std::string* error);
    // A regular file within the solution cap, parsed.
    static std::optional<Solution> Read(const std::filesystem::path& path, std::string* error);
    bool Write(const std::filesystem::path& path, std::string* error) const;
};

}  // namespace tools
