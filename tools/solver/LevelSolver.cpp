// LevelSolver: depth-first search over the taps of a level.
#include "tools/solver/LevelSolver.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace tools {

using Outcome = LevelPlay::Outcome;

const char* ToString(SolveResult::Verdict verdict) {
    switch (verdict) {
        case SolveResult::Verdict::Solved:
            return "solved";
        case SolveResult::Verdict::Unwinnable:
            return "unsolved (every play searched loses)";
        case SolveResult::Verdict::OutOfTime:
            return "unsolved (budget spent)";
        case SolveResult::Verdict::WonByRandomPlayer:
            return "solved (a random player's win; the search spent its budget)";
    }
    return "unknown";
}

LevelSolver::LevelSolver(LevelPlay& play, std::chrono::duration<double> budget)
    : play_(play), budget_(budget) {}

SolveResult LevelSolver::Solve() {
    return Run({});
}

SolveResult LevelSolver::SolveAfter(const std::vector<TimedTap>& prefix) {
    return Run(prefix);
}

std::vector<TimedTap> LevelSolver::FirstTaps() {
    std::vector<TimedTap> taps;
    if (!play_.Begin() || play_.Advance(play_.Now()) != Outcome::Playing) {
        return taps;
    }
    for (const TapTarget& target : play_.Now().Tappable) {
        taps.push_back({play_.Frame(), target});
    }
    return taps;
}

SolveResult LevelSolver::Run(const std::vector<TimedTap>& prefix) {
    const Clock::time_point start = Clock::now();
    deadline_ = start + std::chrono::duration_cast<Clock::duration>(budget_);
    seen_.clear();
    result_ = {};
    outOfTime_ = false;
    unsteady_ = false;
    std::vector<TimedTap> taps = prefix;
    const bool ready = play_.Replay(taps);
    result_.Nodes = 1;
    // From the start the first decision point is still to come; after a tap the tapped train
    // has just left the choice as it stood.
    const LevelPlay::Choice before = ready ? play_.Now() : LevelPlay::Choice{};
    const Outcome first = ready ? play_.Advance(before) : Outcome::Lost;
    if (first == Outcome::Won) {
        result_.Result = SolveResult::Verdict::Solved;
        result_.Taps = taps;
        result_.PlaySeconds = play_.Seconds();
    } else if (first == Outcome::Playing && !play_.CertainlyLost()) {
        const std::uint64_t state = play_.StateHash();
        seen_.insert(state);
        const LevelPlay::Choice choice = play_.Now();
        const bool won = Search(taps, {play_.Frame(), state}, choice);
        result_.Result = won                       ? SolveResult::Verdict::Solved
                         : outOfTime_ || unsteady_ ? SolveResult::Verdict::OutOfTime
                                                   : SolveResult::Verdict::Unwinnable;
    } else {
        result_.Result = SolveResult::Verdict::Unwinnable;
    }
    result_.WallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return std::move(result_);
}

// Likely moves first, so the first win found is a plain one: the trains at their trail heads,
// the parked trains a line's front box waits for, waiting (nullopt), then the other parked
// trains, whose round can only pay if the fronts change on the way.
std::vector<std::optional<TapTarget>> LevelSolver::MovesOf(const LevelPlay::Choice& choice) const {
    std::vector<std::optional<TapTarget>> moves;
    std::vector<std::optional<TapTarget>> rounds;
    for (const TapTarget& target : choice.Tappable) {
        const bool likely =
            target.Where == TapTarget::Kind::Trail || play_.FrontBoxWaitsFor(target);
        (likely ? moves : rounds).push_back(target);
    }
    moves.push_back(std::nullopt);
    moves.insert(moves.end(), rounds.begin(), rounds.end());
    return moves;
}

// A replay that does not come back to the situation it left would search another level; the
// search is then no proof of anything.
bool LevelSolver::ReturnTo(const std::vector<TimedTap>& taps, const Node& node) {
    if (play_.Replay(taps) && play_.RunTo(node.Frame) && play_.StateHash() == node.State) {
        return true;
    }
    unsteady_ = true;
    engine::Log::Warning("solver: a replay of " + std::to_string(taps.size()) +
                         " taps did not come back to its situation; the search stops");
    return false;
}

bool LevelSolver::Search(std::vector<TimedTap>& taps, const Node& node,
                         const LevelPlay::Choice& choice) {
    const long frame = node.Frame;
    const std::vector<std::optional<TapTarget>> moves = MovesOf(choice);
    bool live = true;  // the play stands at this decision point
    for (const std::optional<TapTarget>& move : moves) {
        if (OutOfTime()) {
            outOfTime_ = true;
            return false;
        }
        if (!live && !ReturnTo(taps, node)) {
            return false;
        }
        live = false;
        if (move) {
            play_.Tap(*move);
            taps.push_back({frame, *move});
        }
        ++result_.Nodes;
        const Outcome outcome = play_.Advance(choice);
        if (outcome == Outcome::Won) {
            result_.Taps = taps;
            result_.PlaySeconds = play_.Seconds();
            return true;
        }
        const std::uint64_t state = outcome == Outcome::Playing ? play_.StateHash() : 0;
        if (outcome == Outcome::Playing && !play_.CertainlyLost() && seen_.insert(state).second) {
            const LevelPlay::Choice next = play_.Now();
            if (Search(taps, {play_.Frame(), state}, next)) {
                return true;
            }
            if (outOfTime_ || unsteady_) {
                return false;
            }
        }
        if (move) {
            taps.pop_back();
        }
    }
    return false;
}

}  // namespace tools
