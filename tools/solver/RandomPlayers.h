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
#include "tools/solver/PlayersResult.h"
#include "tools/solver/TapTarget.h"

namespace tools {

class RandomPlayers {
public:
    // The play must outlive the players.
    explicit RandomPlayers(LevelPlay& play) : play_(play) {}

    PlayersResult Run(int plays, std::uint64_t seed);
    // One play; the level's end. With `taps`, the play's taps are kept there.
    LevelPlay::Outcome PlayOnce(std::uint64_t seed, std::vector<TimedTap>* taps = nullptr);

private:
    LevelPlay& play_;
};

}  // namespace tools
