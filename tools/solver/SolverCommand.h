// SolverCommand: `railbox levels solve N` and `railbox levels curve`, the solver's and the
// difficulty curve's commands, as a library the application's command line and the tests call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "game/level/LevelConfig.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/RandomPlayers.h"

namespace tools {

struct DifficultyOptions {
    // Wall time of one search (the level's, and each first tap's).
    double BudgetSeconds = 60;
    int Plays = 1000;
    std::uint64_t Seed = 1;
};

// How hard a level is: the solver's search, the random and the careful players' wins, and the
// first taps after which the search finds no win at all.
struct Difficulty {
    SolveResult Search;
    PlayersResult Random;
    PlayersResult Careful;
    int FirstTaps = 0;
    int FirstTapsLost = 0;
    // First taps whose search ran out of budget: neither lost for certain nor won.
    int FirstTapsUndecided = 0;

    double FirstTapsLostShare() const {
        return FirstTaps > 0 ? static_cast<double>(FirstTapsLost) / FirstTaps : 0;
    }
};

// Level `level` from `assetsDir`, or `config` played on its map.
Difficulty MeasureDifficulty(const std::filesystem::path& assetsDir, int level,
                             const DifficultyOptions& options,
                             std::optional<game::LevelConfig> config = std::nullopt);

// `railbox levels solve N [--budget SECONDS] [--out SOLUTION.json]`: one figure a line on
// `out`; the solution is written when one is found and `solutionFile` is given. 0 when solved,
// 1 when not or when the level is refused (the reason on `err`).
int RunLevelsSolve(const std::filesystem::path& assetsDir, int level,
                   const DifficultyOptions& options, const std::filesystem::path& solutionFile,
                   std::ostream& out, std::ostream& err);

// `railbox levels curve [--plays N] [--out curve.png]`: a table of the figures of every level
// that exists (1 to 30) and, with `picture`, the plot of the random and the careful players'
// win shares. 0, or 1
// when a level is refused or the picture cannot be written.
int RunLevelsCurve(const std::filesystem::path& assetsDir, const DifficultyOptions& options,
                   const std::filesystem::path& picture, std::ostream& out, std::ostream& err);

}  // namespace tools
