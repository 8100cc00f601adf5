// SolverCommand: the solve and curve commands and the difficulty figures they print.
#include "tools/solver/SolverCommand.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/ResourceStore.h"
#include "engine/core/TerminalText.h"
#include "game/core/ConstantValues.h"
#include "game/level/LevelConfigLoader.h"
#include "tools/solver/CarefulPlayers.h"
#include "tools/solver/CurvePicture.h"
#include "tools/solver/LevelPlay.h"
#include "tools/solver/Solution.h"

namespace tools {
namespace {

// The precision comes in through the `*`, so Fixed(9.5, 2) gives "9.50". Text that does not fit
// the 32 bytes is cut short, still terminated.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes a share from 0 to 1, not a percentage: 0.125 gives "12.5 %".
std::string Percent(double share) {
    return Fixed(100 * share, 1) + " %";
}

// A level the game would refuse: the reason, else nothing.
std::optional<std::string> Refusal(const std::filesystem::path& assetsDir, int level,
                                   const std::optional<game::LevelConfig>& config) {
    // This play lives only within the call, so it is gone before MeasureDifficulty builds its own
    // for the same level.
    LevelPlay play(assetsDir, level, config);
    std::string refusal;
    if (!play.Begin(&refusal)) {
        return "level " + std::to_string(level) + " is refused: " + refusal;
    }
    return std::nullopt;
}

// The simulated length of `taps` played from the level's start on a fresh harness and on to the
// level's end, when they win it.
std::optional<double> WinningReplaySeconds(LevelPlay& play, const std::vector<TimedTap>& taps) {
    if (!play.Replay(taps)) {
        return std::nullopt;
    }
    // No taps are made after the last one given. Playing means that another decision point has
    // come, and handing the current choice back to Advance passes it by, until the level is won,
    // lost or otherwise ended.
    LevelPlay::Outcome outcome = play.Advance(play.Now());
    while (outcome == LevelPlay::Outcome::Playing) {
        outcome = play.Advance(play.Now());
    }
    if (outcome != LevelPlay::Outcome::Won) {
        return std::nullopt;
    }
    return play.Seconds();
}

// A search that spent its budget takes the first winning random play, once it wins again.
void TakeRandomWin(LevelPlay& play, const PlayersResult& random, SolveResult& search) {
    // A search that reached a verdict of its own is never overridden, whether it found a win or
    // proved there is none. Without a random win there is nothing to take, and the search stays
    // OutOfTime.
    if (search.Result != SolveResult::Verdict::OutOfTime || !random.FirstWin) {
        return;
    }
    // The replay confirms the win and also supplies the play length, which PlayersResult does not
    // record. Only the verdict, taps and length change; the node count and search time stay those
    // of the search that ran out.
    if (const auto seconds = WinningReplaySeconds(play, *random.FirstWin)) {
        search.Result = SolveResult::Verdict::WonByRandomPlayer;
        search.Taps = *random.FirstWin;
        search.PlaySeconds = *seconds;
    }
}

// Tells a gap in the level numbers from a level that is there but refused: the curve skips the
// first and stops at the second. Only the presence of the config is tested, not its content.
bool LevelExists(const engine::ResourceStore& assets, int level) {
    return assets.Exists(game::LevelConfigLoader::ConfigPath(level));
}

void PrintDifficulty(const Difficulty& d, const DifficultyOptions& options, std::ostream& out) {
    out << "random players won: " << Percent(d.Random.WinShare()) << " (" << d.Random.Won << " of "
        << d.Random.Plays << ", seed " << options.Seed << ")\n";
    out << "careful players won: " << Percent(d.Careful.WinShare()) << " (" << d.Careful.Won
        << " of " << d.Careful.Plays << ", seed " << options.Seed << ")\n";
    out << "first taps that lose for certain: " << d.FirstTapsLost << " of " << d.FirstTaps << " ("
        << Percent(d.FirstTapsLostShare()) << ")\n";
    out << "first taps undecided in the budget: " << d.FirstTapsUndecided << "\n";
}

}  // namespace

// Players, solver and replay all drive the one `play`, so these steps must run one after another.
// The level is not checked for refusal here: RandomPlayers counts a play that cannot begin as
// lost, so callers wanting the reason must ask Refusal beforehand, as both commands do.
Difficulty MeasureDifficulty(const std::filesystem::path& assetsDir, int level,
                             const DifficultyOptions& options,
                             std::optional<game::LevelConfig> config) {
    LevelPlay play(assetsDir, level, std::move(config));
    const std::chrono::duration<double> budget(options.BudgetSeconds);
    Difficulty difficulty;
    LevelSolver solver(play, budget);
    // The random players first: they are cheap, and a search that runs out of its budget on a
    // level they win takes their win.
    difficulty.Random = RandomPlayers(play).Run(options.Plays, options.Seed);
    difficulty.Careful = CarefulPlayers(play).Run(options.Plays, options.Seed);
    difficulty.Search = solver.Solve();
    TakeRandomWin(play, difficulty.Random, difficulty.Search);
    for (const TimedTap& first : solver.FirstTaps()) {
        ++difficulty.FirstTaps;
        // Each first tap gets a new solver with the whole budget, so the budget is not shared out:
        // at 60 s, a level with 5 first taps may spend about 360 s on its 6 searches, besides the
        // players' runs.
        const SolveResult after = LevelSolver(play, budget).SolveAfter({first});
        // Only a proof that no win is left counts as lost. Undecided taps stay in the total, so 4
        // first taps with 1 lost and 1 undecided give a lost share of 25 %, which is a lower
        // bound.
        difficulty.FirstTapsLost += after.Result == SolveResult::Verdict::Unwinnable ? 1 : 0;
        difficulty.FirstTapsUndecided += after.Result == SolveResult::Verdict::OutOfTime ? 1 : 0;
    }
    return difficulty;
}

int RunLevelsSolve(const std::filesystem::path& assetsDir, int level,
                   const DifficultyOptions& options, const std::filesystem::path& solutionFile,
                   std::ostream& out, std::ostream& err) {
    if (level < 1) {
        err << "levels solve: level numbers start at 1, not " << level << '\n';
        return 1;
    }
    // Asked before any measuring, as a refused level would otherwise come out as one the random
    // players always lose.
    if (const auto refusal = Refusal(assetsDir, level, std::nullopt)) {
        err << "levels solve: " << *refusal << '\n';
        return 1;
    }
    const Difficulty d = MeasureDifficulty(assetsDir, level, options);
    const SolveResult& search = d.Search;
    out << "level: " << level << '\n';
    out << "result: " << ToString(search.Result) << '\n';
    if (search.Solved()) {
        out << "taps: " << search.Taps.size() << '\n';
        for (std::size_t i = 0; i < search.Taps.size(); ++i) {
            // Four decimals match the step TimeOf rounds to, so the printed time is the one the
            // solution file holds. Taps are numbered from 1 here, while Solution's messages count
            // them from 0.
            out << "tap " << i + 1 << ": " << Fixed(Solution::TimeOf(search.Taps[i].Frame), 4)
                << " s, " << search.Taps[i].Target.ToString() << '\n';
        }
        out << "play length: " << Fixed(search.PlaySeconds, 2) << " s\n";
    }
    out << "nodes explored: " << search.Nodes << '\n';
    out << "search time: " << Fixed(search.WallSeconds, 3) << " s\n";
    PrintDifficulty(d, options, out);
    if (search.Solved() && !solutionFile.empty()) {
        std::string error;
        // The file is written after all figures are printed, so a failed write loses none of them.
        // It still makes the command return 1, even though the level was solved.
        if (!Solution{level, search.Taps}.Write(solutionFile, &error)) {
            err << "levels solve: " << engine::TerminalText::Escape(error) << '\n';
            return 1;
        }
        out << "solution: "
            << engine::TerminalText::Escape(std::filesystem::absolute(solutionFile).string())
            << '\n';
    }
    // An unsolved level also returns 1, with its full report on `out` and nothing on `err`.
    return search.Solved() ? 0 : 1;
}

// Rows go out as each level is measured. A refused level ends the run with 1: the rows before it
// stay printed, but no picture is drawn.
int RunLevelsCurve(const std::filesystem::path& assetsDir, const DifficultyOptions& options,
                   const std::filesystem::path& picture, std::ostream& out, std::ostream& err) {
    const engine::ResourceStore assets(assetsDir);
    std::vector<CurvePicture::Point> points;
    out << "level  random won  careful won  first taps lost  solved  nodes  search s\n";
    for (int level = 1; level <= game::ConstantValues::MaxLevel; ++level) {
        if (!LevelExists(assets, level)) {
            continue;
        }
        if (const auto refusal = Refusal(assetsDir, level, std::nullopt)) {
            err << "levels curve: " << *refusal << '\n';
            return 1;
        }
        const Difficulty d = MeasureDifficulty(assetsDir, level, options);
        char row[160];
        // The width limits in the format pad short values but do not cut long ones; the size given
        // to snprintf is what keeps the row within its buffer.
        std::snprintf(row, sizeof row, "%5d  %10s  %11s  %6d of %-6d  %6s  %5ld  %8.3f\n", level,
                      Percent(d.Random.WinShare()).c_str(), Percent(d.Careful.WinShare()).c_str(),
                      d.FirstTapsLost, d.FirstTaps, d.Search.Solved() ? "yes" : "no",
                      d.Search.Nodes, d.Search.WallSeconds);
        out << row;
        // The picture gets the shares as fractions from 0 to 1, while the table shows percentages.
        // Each point carries its level number, since skipped levels leave gaps.
        points.push_back({level, d.Random.WinShare(), d.Careful.WinShare()});
    }
    out << "random and careful players: " << options.Plays << " plays a level each, seed "
        << options.Seed << '\n';
    // The picture is optional, so a run without one has succeeded once the table is out.
    if (picture.empty()) {
        return 0;
    }
    std::string error;
    if (!CurvePicture::Draw(points, picture, &error)) {
        err << "levels curve: " << engine::TerminalText::Escape(error) << '\n';
        return 1;
    }
    out << "curve picture: "
        << engine::TerminalText::Escape(std::filesystem::absolute(picture).string()) << '\n';
    return 0;
}

}  // namespace tools
