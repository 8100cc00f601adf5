// The solver's costs on level 3: a whole search from the level's start to its first win, and one
// seeded random player's play, each on the game harness's virtual clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "tools/solver/LevelPlay.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/RandomPlayers.h"

namespace {

constexpr int kLevel = 3;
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
}

[[maybe_unused]] const bool registered = [] {
    const std::string name = "Level" + std::to_string(kLevel);
    benchmark::RegisterBenchmark((name + "Solve").c_str(), LevelSolve, kLevel)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "RandomPlay").c_str(), LevelRandomPlay, kLevel)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
