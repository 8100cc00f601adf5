// PlayersResult: a run of seeded plays, tallied.
#include "tools/solver/PlayersResult.h"

#include <chrono>
#include <utility>

namespace tools {

// Play k runs on `seed` + k, so a run of 3 from seed 5 uses seeds 5, 6 and 7. Zero or fewer plays
// leave every count at 0, and WinShare then gives 0 instead of dividing.
PlayersResult PlayersResult::Run(int plays, std::uint64_t seed, const Play& play) {
    using Outcome = LevelPlay::Outcome;
    const auto start = std::chrono::steady_clock::now();
    PlayersResult result;
    for (int k = 0; k < plays; ++k) {
        std::vector<TimedTap> taps;
        const Outcome outcome = play(seed + static_cast<std::uint64_t>(k), &taps);
        // Seeds rise with k, so keeping just the first win keeps the lowest winning seed. The list
        // is fresh for each play, so moving it out costs later plays nothing.
        if (outcome == Outcome::Won && !result.FirstWin) {
            result.FirstWin = std::move(taps);
        }
        ++result.Plays;
        result.Won += outcome == Outcome::Won ? 1 : 0;
        result.Lost += outcome == Outcome::Lost ? 1 : 0;
        result.Unended += outcome != Outcome::Won && outcome != Outcome::Lost ? 1 : 0;
    }
    result.WallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace tools
