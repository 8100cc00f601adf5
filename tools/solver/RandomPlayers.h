// RandomPlayers: the share of random players who win a level. A random player taps a train
// chosen at random among the tappable ones at every decision point (whenever the moving limit
// has room and the choice changed), never waits, and plays until the level ends. Play k of a
// run with seed s draws from a generator seeded with s + k, so the figures depend on the seed
// alone. The plays run one after another: the game's registries are process-wide, so two plays
// cannot share a process at once.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/solver/LevelPlay.h"
#include "tools/solver/TapTarget.h"

namespace tools {

struct RandomPlayersResult {
    int Plays = 0;
    int Won = 0;
    int Lost = 0;
    // Neither won nor lost: stalled or too long.
    int Unended = 0;
    double WallSeconds = 0;
    // The taps of the run's first won play, the lowest seed that wins.
    std::optional<std::vector<TimedTap>> FirstWin;

    double WinShare() const { return Plays > 0 ? static_cast<double>(Won) / Plays : 0; }
};

class RandomPlayers {
public:
    // The play must outlive the players.
    explicit RandomPlayers(LevelPlay& play) : play_(play) {}

    RandomPlayersResult Run(int plays, std::uint64_t seed);
    // One play; the level's end. With `taps`, the play's taps are kept there.
    LevelPlay::Outcome PlayOnce(std::uint64_t seed, std::vector<TimedTap>* taps = nullptr);

private:
    LevelPlay& play_;
};

}  // namespace tools
