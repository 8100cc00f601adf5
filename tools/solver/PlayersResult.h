// PlayersResult: how a run of plays of a level by one model of player ended.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tools/solver/LevelPlay.h"
#include "tools/solver/TapTarget.h"

namespace tools {

struct PlayersResult {
    int Plays = 0;
    int Won = 0;
    int Lost = 0;
    // Neither won nor lost: stalled or too long.
    int Unended = 0;
    double WallSeconds = 0;
    // The taps of the run's first won play, the lowest seed that wins.
    std::optional<std::vector<TimedTap>> FirstWin;

    double WinShare() const { return Plays > 0 ? static_cast<double>(Won) / Plays : 0; }

    // One play, seeded; its taps go to the list given.
    using Play = std::function<LevelPlay::Outcome(std::uint64_t seed, std::vector<TimedTap>*)>;
    // `plays` plays one after another, play k seeded with `seed` + k.
    static PlayersResult Run(int plays, std::uint64_t seed, const Play& play);
};

}  // namespace tools
