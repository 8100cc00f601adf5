// LevelSolver: a depth-first search for a winning play of a level: which train to tap and when,
// through the real simulation on the virtual clock. At each decision point (a train became
// tappable, the moving limit got room) it tries every tappable train and waiting for the next
// decision point; a situation seen before (by LevelPlay::StateHash) is not searched again, nor
// one LevelPlay::CertainlyLost. A node is reached by replaying its taps from the level's start;
// the first child of a node goes on from the live play.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "tools/solver/LevelPlay.h"
#include "tools/solver/TapTarget.h"

namespace tools {

struct SolveResult {
    enum class Verdict {
        Solved,      // a winning tap list was found
        Unwinnable,  // every play the search makes was tried and none wins
        OutOfTime,   // the budget ran out first, or a replay did not repeat its play
        // The budget ran out, but a random player's play won and wins again on a fresh replay.
        WonByRandomPlayer,
    };

    Verdict Result = Verdict::OutOfTime;
    std::vector<TimedTap> Taps;
    // The winning play's simulated length.
    double PlaySeconds = 0;
    long Nodes = 0;
    double WallSeconds = 0;

    bool Solved() const {
        return Result == Verdict::Solved || Result == Verdict::WonByRandomPlayer;
    }
};

const char* ToString(SolveResult::Verdict verdict);

class LevelSolver {
public:
    // The play must outlive the solver; `budget` is wall time for one Solve.
    LevelSolver(LevelPlay& play, std::chrono::duration<double> budget);

    // From the level's start.
    SolveResult Solve();
    // From the state `prefix` leaves the level in, right after its last tap.
    SolveResult SolveAfter(const std::vector<TimedTap>& prefix);
    // The first decision point's taps, each a possible first move of a player; empty when the
    // level cannot be built or ends before a tap.
    std::vector<TimedTap> FirstTaps();

private:
    using Clock = std::chrono::steady_clock;

    // A decision point: its frame and the hash of its situation.
    struct Node {
        long Frame = 0;
        std::uint64_t State = 0;
    };

    // The live play stands at the decision point `taps` end on, with `choice`.
    bool Search(std::vector<TimedTap>& taps, const Node& node, const LevelPlay::Choice& choice);
    std::vector<std::optional<TapTarget>> MovesOf(const LevelPlay::Choice& choice) const;
    // Brings the live play back to the decision point after `taps`; false, and the search
    // unsteady, when the replay comes to another situation.
    bool ReturnTo(const std::vector<TimedTap>& taps, const Node& node);
    bool OutOfTime() const { return Clock::now() >= deadline_; }
    SolveResult Run(const std::vector<TimedTap>& prefix);

    LevelPlay& play_;
    std::chrono::duration<double> budget_;
    Clock::time_point deadline_;
    std::unordered_set<std::uint64_t> seen_;
    SolveResult result_;
    bool outOfTime_ = false;
    bool unsteady_ = false;
};

}  // namespace tools
