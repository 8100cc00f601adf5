// The solver's costs: a whole search of level 3 from its start to its first win, and seeded random
// players' whole plays of levels 3, 10 and 30 (plays per second is what the curve's cost follows),
// each on the game harness's virtual clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "tools/solver/LevelPlay.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/RandomPlayers.h"

namespace {

constexpr int kLevel = 3;
// An early, a middle and the last level: plays grow longer and the search wider along the curve.
constexpr int kRandomPlayLevels[] = {3, 10, 30};
constexpr std::chrono::seconds kBudget{60};

void LevelSolve(benchmark::State& state, int level) {
    tools::LevelPlay play(RAILBOX_ASSETS_DIR, level);
    long nodes = 0;
    for (auto _ : state) {
        const tools::SolveResult result = tools::LevelSolver(play, kBudget).Solve();
        if (!result.Solved()) {
            state.SkipWithError(("level " + std::to_string(level) + " not solved").c_str());
            return;
        }
        nodes += result.Nodes;
    }
    state.counters["nodes"] = static_cast<double>(nodes) / static_cast<double>(state.iterations());
}

void LevelRandomPlay(benchmark::State& state, int level) {
    tools::LevelPlay play(RAILBOX_ASSETS_DIR, level);
    tools::RandomPlayers players(play);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(players.PlayOnce(seed++));
    }
    state.counters["plays_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

[[maybe_unused]] const bool registered = [] {
    const std::string name = "Level" + std::to_string(kLevel);
    benchmark::RegisterBenchmark((name + "Solve").c_str(), LevelSolve, kLevel)
        ->Unit(benchmark::kMillisecond);
    for (const int level : kRandomPlayLevels) {
        benchmark::RegisterBenchmark(("Level" + std::to_string(level) + "RandomPlay").c_str(),
                                     LevelRandomPlay, level)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
