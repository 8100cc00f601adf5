// CarefulPlayers: the share of careful players who win a level. A careful player sends a train
// only when the boxes it can reach now would fill it, and waits otherwise: while some train
// moves, until the lines' boxes or the trains a tap can start change. When nothing moves and no
// train would fill, waiting changes nothing, so it sends the train that would take the most.
// Among equals it chooses at random, seeded as the random players are, so the figures depend
// on the seed alone.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "tools/solver/LevelPlay.h"
#include "tools/solver/PlayersResult.h"
#include "tools/solver/TapTarget.h"

namespace tools {

class CarefulPlayers {
public:
    // The play must outlive the players.
    explicit CarefulPlayers(LevelPlay& play) : play_(play) {}

    PlayersResult Run(int plays, std::uint64_t seed);
    // One play; the level's end. With `taps`, the play's taps are kept there.
    LevelPlay::Outcome PlayOnce(std::uint64_t seed, std::vector<TimedTap>* taps = nullptr);

private:
    // The train to send now, or nothing to wait.
    std::optional<TapTarget> Choose(const LevelPlay::Choice& choice, std::mt19937_64& generator);

    LevelPlay& play_;
};

}  // namespace tools
