// MissionData: what the publisher's analytics is told of a mission (a level is a mission).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct MissionData {
    bool IsTutorial = false;
    std::string Type;
    std::string Name;
    std::string Id;
    // Not sent for a started mission.
    std::optional<int> UserScore;
    std::optional<std::int64_t> Attempt;
    // Sent for a failed mission only.
    std::optional<std::string> FailureReason;
};

}  // namespace game
