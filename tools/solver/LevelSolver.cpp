// LevelSolver: depth-first search over the taps of a level.
#include "tools/solver/LevelSolver.h"

#include <utility>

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
        seen_.insert(play_.StateHash());
        const LevelPlay::Choice choice = play_.Now();
        const bool won = Search(taps, play_.Frame(), choice);
        result_.Result = won          ? SolveResult::Verdict::Solved
                         : outOfTime_ ? SolveResult::Verdict::OutOfTime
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

bool LevelSolver::ReturnTo(const std::vector<TimedTap>& taps, long frame) {
    return play_.Replay(taps) && play_.RunTo(frame);
}

bool LevelSolver::Search(std::vector<TimedTap>& taps, long frame, const LevelPlay::Choice& choice) {
    const std::vector<std::optional<TapTarget>> moves = MovesOf(choice);
    bool live = true;  // the play stands at this decision point
    for (const std::optional<TapTarget>& move : moves) {
        if (OutOfTime()) {
            outOfTime_ = true;
            return false;
        }
        if (!live && !ReturnTo(taps, frame)) {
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
        if (outcome == Outcome::Playing && !play_.CertainlyLost() &&
            seen_.insert(play_.StateHash()).second) {
            const LevelPlay::Choice next = play_.Now();
            if (Search(taps, play_.Frame(), next)) {
                return true;
            }
            if (outOfTime_) {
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
