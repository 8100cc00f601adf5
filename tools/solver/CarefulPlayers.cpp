// CarefulPlayers: seeded careful plays of a level.
#include "tools/solver/CarefulPlayers.h"

#include <algorithm>

namespace tools {

using Outcome = LevelPlay::Outcome;

// PlayersResult::Run hands a seed to each call, and every play runs on the same `play_`, which
// PlayOnce begins anew.
PlayersResult CarefulPlayers::Run(int plays, std::uint64_t seed) {
    return PlayersResult::Run(plays, seed, [this](std::uint64_t s, std::vector<TimedTap>* taps) {
        return PlayOnce(s, taps);
    });
}

// A level that cannot begin counts as lost. The generator is made here from the seed, so no play's
// choices depend on those of an earlier one.
Outcome CarefulPlayers::PlayOnce(std::uint64_t seed, std::vector<TimedTap>* taps) {
    if (!play_.Begin()) {
        return Outcome::Lost;
    }
    std::mt19937_64 generator(seed);
    Outcome outcome = play_.Advance(play_.Now());
    while (outcome == Outcome::Playing) {
        const LevelPlay::Choice choice = play_.Now();
        if (!choice.Actionable()) {
            outcome = play_.Advance(choice);
            continue;
        }
        const std::optional<TapTarget> train = Choose(choice, generator);
        if (!train) {
            outcome = play_.Wait(choice);
            continue;
        }
        if (taps) {
            // Noted before the tap, so the frame kept is the one the choice was made in.
            taps->push_back({play_.Frame(), *train});
        }
        play_.Tap(*train);
        outcome = play_.Advance(choice);
    }
    return outcome;
}

std::optional<TapTarget> CarefulPlayers::Choose(const LevelPlay::Choice& choice,
                                                std::mt19937_64& generator) {
    std::vector<TapTarget> filled;
    std::vector<TapTarget> most;
    // Starts below zero so that a train that can take no box still enters `most`.
    int mostBoxes = -1;
    for (const TapTarget& train : choice.Tappable) {
        // Capped at the free wagons: 6 boxes for 4 wagons count as 4 and fill the train, 3 count
        // as 3 and do not.
        const int boxes = std::min(play_.ReachableBoxes(train), play_.FreeWagons(train));
        if (boxes >= play_.FreeWagons(train)) {
            filled.push_back(train);
        }
        if (boxes > mostBoxes) {
            most.clear();
            mostBoxes = boxes;
        }
        if (boxes == mostBoxes) {
            most.push_back(train);
        }
    }
    const std::vector<TapTarget>& among = !filled.empty() ? filled : most;
    if ((filled.empty() && play_.AnyTrainMoves()) || among.empty()) {
        return std::nullopt;
    }
    // mt19937_64's sequence is fixed by the standard; the modulo keeps the draw portable too.
    return among[generator() % among.size()];
}

}  // namespace tools
