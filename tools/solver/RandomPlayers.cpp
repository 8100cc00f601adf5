// RandomPlayers: seeded random plays of a level.
#include "tools/solver/RandomPlayers.h"

#include <random>

namespace tools {

using Outcome = LevelPlay::Outcome;

PlayersResult RandomPlayers::Run(int plays, std::uint64_t seed) {
    return PlayersResult::Run(plays, seed, [this](std::uint64_t s, std::vector<TimedTap>* taps) {
        return PlayOnce(s, taps);
    });
}

Outcome RandomPlayers::PlayOnce(std::uint64_t seed, std::vector<TimedTap>* taps) {
    // A level that cannot be built counts as a lost play, with no taps recorded.
    if (!play_.Begin()) {
        return Outcome::Lost;
    }
    // mt19937_64's sequence is fixed by the standard; the modulo keeps the draw portable too.
    std::mt19937_64 generator(seed);
    Outcome outcome = play_.Advance(play_.Now());
    while (outcome == Outcome::Playing) {
        const LevelPlay::Choice choice = play_.Now();
        // Advance answers Playing only at an actionable choice, so the list has a train and the
        // modulo never divides by zero.
        const std::size_t pick = generator() % choice.Tappable.size();
        if (taps) {
            taps->push_back({play_.Frame(), choice.Tappable[pick]});
        }
        play_.Tap(choice.Tappable[pick]);
        outcome = play_.Advance(choice);
    }
    return outcome;
}

}  // namespace tools
