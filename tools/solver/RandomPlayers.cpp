// RandomPlayers: seeded random plays of a level.
#include "tools/solver/RandomPlayers.h"

#include <chrono>
#include <random>
#include <utility>

namespace tools {

using Outcome = LevelPlay::Outcome;

// A play can be repeated alone by giving PlayOnce its own seed: 10 plays from seed 5 use seeds 5
// to 14, so a run from seed 6 shares nine of them.
RandomPlayersResult RandomPlayers::Run(int plays, std::uint64_t seed) {
    const auto start = std::chrono::steady_clock::now();
    RandomPlayersResult result;
    for (int k = 0; k < plays; ++k) {
        std::vector<TimedTap> taps;
        const Outcome outcome = PlayOnce(seed + static_cast<std::uint64_t>(k), &taps);
        // Only the first win keeps its taps; the list is made anew for each play, so it can be
        // moved out.
        if (outcome == Outcome::Won && !result.FirstWin) {
            result.FirstWin = std::move(taps);
        }
        ++result.Plays;
        result.Won += outcome == Outcome::Won ? 1 : 0;
        result.Lost += outcome == Outcome::Lost ? 1 : 0;
        // Stalled and TimedOut both land here, which keeps Won + Lost + Unended equal to Plays.
        result.Unended += outcome != Outcome::Won && outcome != Outcome::Lost ? 1 : 0;
    }
    result.WallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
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
