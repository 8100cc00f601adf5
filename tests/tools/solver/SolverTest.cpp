// The solver on the game harness: the shipped levels solved and their taps winning again on
// replay, a fixture only well-timed rounds win, fixtures that cannot be won, replays that repeat
// the play they replay, the random and the careful players' figures for a seed and the first taps
// that lose.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/ConstantValues.h"
#include "tests/tools/solver/FixtureLevels.h"
#include "tools/solver/CarefulPlayers.h"
#include "tools/solver/LevelPlay.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/RandomPlayers.h"
#include "tools/solver/Solution.h"
#include "tools/solver/SolverCommand.h"

namespace tools {
namespace {

using Outcome = LevelPlay::Outcome;
using Verdict = SolveResult::Verdict;
using testing::FixtureLevels;

// Handed to every search here that is expected to reach a real verdict. The tests about a spent
// budget use zero seconds instead, so this value only has to be generous, not exact.
constexpr std::chrono::seconds kBudget{120};

// Plays `taps` from the level's start and on to the level's end.
Outcome ReplayToEnd(LevelPlay& play, const std::vector<TimedTap>& taps) {
    // When Replay reports false the run to the end is skipped and the state reached so far is the
    // answer, so a list that breaks off midway comes back as Playing or Lost and fails a caller's
    // check for Won.
    if (!play.Replay(taps)) {
        return play.State();
    }
    LevelPlay::Choice before = play.Now();
    Outcome outcome = play.Advance(before);
    // No tap is made here. The loop has no limit of its own and ends only when Advance reports
    // something other than Playing.
    while (outcome == Outcome::Playing) {
        outcome = play.Advance(play.Now());
    }
    return outcome;
}

// A player who taps the first tappable train at every decision point: trail heads before
// parked trains. The taps and the state after each.
struct GreedyPlay {
    // The two lists run in step: `states[i]` is hashed after `taps[i]` and the Advance behind it.
    // No step lies between that hash and the next pass of the loop, so it is also the state at the
    // frame of `taps[i + 1]`, just before that tap.
    std::vector<TimedTap> taps;
    std::vector<std::uint64_t> states;
    Outcome outcome = Outcome::Playing;
};

// A play stopped by `mostTaps` keeps the outcome Playing, which tells it apart from one that was
// won or lost.
GreedyPlay PlayGreedily(LevelPlay& play, std::size_t mostTaps = 1000) {
    GreedyPlay greedy;
    EXPECT_TRUE(play.Begin());
    greedy.outcome = play.Advance(play.Now());
    while (greedy.outcome == Outcome::Playing && greedy.taps.size() < mostTaps) {
        // The choice is read before the tap and given to Advance after it, so Advance measures
        // against what was on offer before this tap. Its list of tappable trains must not be
        // empty, since `front()` is taken from it.
        const LevelPlay::Choice choice = play.Now();
        // The frame is noted before anything moves on, so a replay can make the same tap at the
        // same frame.
        greedy.taps.push_back({play.Frame(), choice.Tappable.front()});
        EXPECT_TRUE(play.Tap(choice.Tappable.front()));
        greedy.outcome = play.Advance(choice);
        greedy.states.push_back(play.StateHash());
    }
    return greedy;
}

// The parameter is the number of a level in the shipped assets.
class ShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelTest, IsSolvedAndTheTapsWinAgainOnAFreshPlay) {
    // The searching play lives only inside the lambda, so it is gone before `fresh` is built and
    // the replay can take nothing over from it except the taps.
    const SolveResult result = [] {
        LevelPlay play(RAILBOX_ASSETS_DIR, ShippedLevelTest::GetParam());
        return LevelSolver(play, kBudget).Solve();
    }();
    ASSERT_EQ(result.Result, Verdict::Solved) << ToString(result.Result);
    EXPECT_FALSE(result.Taps.empty());
    // Each tap of the winning line leads to a state the search had to look at, so a line of 12
    // taps needs 12 nodes or more.
    EXPECT_GE(result.Nodes, static_cast<long>(result.Taps.size()));

    LevelPlay fresh(RAILBOX_ASSETS_DIR, GetParam());
    EXPECT_EQ(ReplayToEnd(fresh, result.Taps), Outcome::Won);
    // Both lengths come from simulated time, so they agree this closely only if the replay ends on
    // the same frame as the search did.
    EXPECT_DOUBLE_EQ(fresh.Seconds(), result.PlaySeconds)
        << "the play is as long as the search saw";
}

INSTANTIATE_TEST_SUITE_P(LevelSolver, ShippedLevelTest, ::testing::Values(1, 2, 3));

// Every level the game counts has its stored solution, and it wins on the harness.
TEST(ShippedSolutions, EveryLevelHasOneThatWins) {
    const std::filesystem::path folder = std::filesystem::path(RAILBOX_ASSETS_DIR) / "Levels";
    for (int level = 1; level <= game::ConstantValues::MaxLevel; ++level) {
        SCOPED_TRACE(level);
        const std::filesystem::path file =
            folder / "Solutions" / ("Level" + std::to_string(level) + ".json");
        std::string error;
        const std::optional<Solution> solution = Solution::Read(file, &error);
        // A missing or unreadable file is noted and the loop goes on, so one run names every level
        // that lacks a solution instead of stopping at the first.
        if (!solution) {
            ADD_FAILURE() << "no solution for level " << level << ": " << error;
            continue;
        }
        // Catches a solution stored under another level's file name, which the replay alone would
        // report only as a play that does not win.
        EXPECT_EQ(solution->Level, level);
        LevelPlay play(RAILBOX_ASSETS_DIR, level);
        EXPECT_EQ(ReplayToEnd(play, solution->Taps), Outcome::Won);
    }
}

TEST(LevelSolver, FindsTheTimedRoundsThatWinWhereTheObviousPlayAndMostRandomPlayersLose) {
    FixtureLevels fixture;
    // Six red trains with room for three to move at once.
    fixture.Write(6, 3);
    LevelPlay play(fixture.Root(), FixtureLevels::kLevel);

    EXPECT_EQ(PlayGreedily(play).outcome, Outcome::Lost)
        << "every train sent as soon as it stands ready fills the waiting path";
    // The seed is fixed, so the bound below judges the same 40 plays on each run and not a chance
    // sample.
    const PlayersResult random = RandomPlayers(play).Run(40, 1);
    EXPECT_LT(random.WinShare(), 0.5);

    // The harness has already played the greedy and the random games, so the search and the replay
    // after it also rely on each play starting the level anew.
    const SolveResult result = LevelSolver(play, kBudget).Solve();
    ASSERT_EQ(result.Result, Verdict::Solved) << ToString(result.Result);
    EXPECT_EQ(ReplayToEnd(play, result.Taps), Outcome::Won);
    const auto parked = std::count_if(
        result.Taps.begin(), result.Taps.end(),
        [](const TimedTap& t) { return t.Target.Where == TapTarget::Kind::WaitingPlace; });
    EXPECT_GT(parked, 0) << "the reds win only by rounds from the waiting path";
    // A search that never turned back would look at the start and then one state per tap: 9 nodes
    // for 8 taps. Only a count above that shows it left a losing line and tried another.
    EXPECT_GT(result.Nodes, static_cast<long>(result.Taps.size()) + 1)
        << "the first line of play the search tries loses, so it must turn back";
}

TEST(LevelSolver, ReportsALevelThatCannotBeWonAsUnwinnableOnceEveryPlayIsSearched) {
    struct Case {
        const char* name;
        int reds;
        int maxMoving;
        bool yellowTrain;
        bool searched;  // more than the start had to be looked at
    };
    // The first case is lost only through how the play unfolds, so the search has to go down its
    // lines. In the second the start itself is already lost, as CertainlyLost reports for the same
    // fixture further down, so the search ends without going past it.
    for (const Case& c : {Case{"no room to move the fifth red", 5, 1, true, true},
                          Case{"no train for the yellow box", 5, 3, false, false}}) {
        SCOPED_TRACE(c.name);
        FixtureLevels fixture;
        fixture.Write(c.reds, c.maxMoving, c.yellowTrain);
        LevelPlay play(fixture.Root(), FixtureLevels::kLevel);
        const SolveResult result = LevelSolver(play, kBudget).Solve();
        EXPECT_EQ(result.Result, Verdict::Unwinnable) << ToString(result.Result);
        EXPECT_TRUE(result.Taps.empty());
        // Compares two booleans: a single node means the start alone settled the verdict, anything
        // above it that play was searched.
        EXPECT_EQ(result.Nodes > 1, c.searched) << result.Nodes << " nodes";
    }
}

TEST(LevelSolver, ABudgetSpentIsNotAProofOfLoss) {
    FixtureLevels fixture;
    // The same fixture is proved unwinnable above with the full budget. With no time at all the
    // solver must not claim that proof, although the claim would happen to be true.
    fixture.Write(5, 1);
    LevelPlay play(fixture.Root(), FixtureLevels::kLevel);
    const SolveResult result = LevelSolver(play, std::chrono::seconds{0}).Solve();
    EXPECT_EQ(result.Result, Verdict::OutOfTime);
}

TEST(LevelPlay, AReplayOfATapListRepeatsThePlayStateForStateEveryTime) {
    FixtureLevels fixture;
    fixture.Write(6, 3);
    GreedyPlay first;
    // A harness fills the process's registries, so one play at a time.
    const auto replayed = [&](LevelPlay& again) {
        std::vector<TimedTap> prefix;
        // The last tap is left out because there is no later tap whose frame could be run to. Five
        // taps give prefixes of one to four taps, each replayed from the level's start. Writing `i
        // + 1 < size` also keeps an empty list from wrapping below zero.
        for (std::size_t i = 0; i + 1 < first.taps.size(); ++i) {
            prefix.push_back(first.taps[i]);
            // An ASSERT in a lambda leaves only the lambda, so after a failure here the test still
            // goes on to its next part.
            ASSERT_TRUE(again.Replay(prefix));
            // The greedy play hashed this state where it made its next tap, so the replay has to
            // stand on exactly that frame before the hashes can be compared.
            ASSERT_TRUE(again.RunTo(first.taps[i + 1].Frame));
            EXPECT_EQ(again.StateHash(), first.states[i]) << "after tap " << i + 1;
        }
    };
    {
        LevelPlay play(fixture.Root(), FixtureLevels::kLevel);
        first = PlayGreedily(play);
        // Makes sure that at least four states are compared; with a very short play the loop above
        // would pass while checking next to nothing.
        ASSERT_GE(first.taps.size(), 5u);
        replayed(play);
    }
    LevelPlay fresh(fixture.Root(), FixtureLevels::kLevel);
    replayed(fresh);
}

// The state hash at each tap of `taps`, played from the level's start, and the outcome.
std::pair<std::vector<std::uint64_t>, Outcome> HashesAtTaps(LevelPlay& play,
                                                            const std::vector<TimedTap>& taps) {
    std::vector<std::uint64_t> hashes;
    EXPECT_TRUE(play.Begin());
    for (const TimedTap& tap : taps) {
        // A play that ends before the tap's frame leaves the list of hashes shorter than the list
        // of taps, which is how the caller notices it.
        if (!play.RunTo(tap.Frame)) {
            break;
        }
        // Hashed before the tap, unlike the states of GreedyPlay, so a difference shows at the
        // first tap whose starting position is not the same.
        hashes.push_back(play.StateHash());
        EXPECT_TRUE(play.Tap(tap.Target));
    }
    Outcome outcome = play.Advance(play.Now());
    while (outcome == Outcome::Playing) {
        outcome = play.Advance(play.Now());
    }
    return {hashes, outcome};
}

// A play begins on a restarted harness, as the restart button starts a level again; after the
// search's many plays and random ones, a tap list plays tap for tap as on a fresh harness.
// Level 22 parks three trains: on pools that handed out their copies in the order they came
// back, its winning taps no longer won there after the random plays.
TEST(LevelPlay, ATapListPlaysAfterRestartsAsOnAFreshHarness) {
    for (const int level : {FixtureLevels::kLevel, 3, 22}) {
        SCOPED_TRACE("level " + std::to_string(level));
        FixtureLevels fixture;
        fixture.Write(6, 3);
        // The fixture is written on every pass, but only the pass for its own level reads it; the
        // others use the shipped assets.
        const std::filesystem::path root =
            level == FixtureLevels::kLevel ? fixture.Root() : RAILBOX_ASSETS_DIR;
        std::vector<TimedTap> taps;
        std::vector<std::pair<std::vector<std::uint64_t>, Outcome>> played;
        {
            LevelPlay used(root, level);
            const SolveResult result = LevelSolver(used, kBudget).Solve();
            ASSERT_EQ(result.Result, Verdict::Solved) << ToString(result.Result);
            taps = result.Taps;
            // Taken twice, once after the search and once more after the random plays, so a
            // failure shows which of them left something behind.
            played.push_back(HashesAtTaps(used, taps));
            // The result is dropped on purpose: these ten plays serve only to stir up the harness
            // before the taps are tried again.
            RandomPlayers(used).Run(10, 5);
            played.push_back(HashesAtTaps(used, taps));
        }
        LevelPlay fresh(root, level);
        const auto first = HashesAtTaps(fresh, taps);
        EXPECT_EQ(first.second, Outcome::Won);
        // Without this, plays that all broke off at the same early tap would have equal hash lists
        // and pass the comparison below.
        EXPECT_EQ(first.first.size(), taps.size());
        for (const auto& again : played) {
            EXPECT_EQ(again.first, first.first);
            EXPECT_EQ(again.second, first.second);
        }
    }
}

TEST(LevelPlay, ALevelIsCertainlyLostOnlyWhenABoxNoTrainWantsBlocksBoxesThatAreWanted) {
    struct Case {
        const char* name;
        int reds;
        bool yellowTrain;
        bool lost;
    };
    // The cases differ in who wants what. A yellow train that comes will take the blocking box, so
    // nothing is settled. Without it the five reds can never reach theirs. With no reds either, no
    // train wants the boxes behind, so the rule claims nothing.
    for (const Case& c :
         {Case{"the yellow train comes", 5, true, false}, Case{"no yellow train", 5, false, true},
          Case{"no red train either", 0, false, false}}) {
        SCOPED_TRACE(c.name);
        FixtureLevels fixture;
        fixture.Write(c.reds, 3, c.yellowTrain);
        LevelPlay play(fixture.Root(), FixtureLevels::kLevel);
        ASSERT_TRUE(play.Begin());
        play.RunTo(1);
        EXPECT_EQ(play.CertainlyLost(), c.lost);
    }
    LevelPlay shipped(RAILBOX_ASSETS_DIR, 3);
    ASSERT_TRUE(shipped.Begin());
    ASSERT_EQ(shipped.Advance(shipped.Now()), Outcome::Playing);
    EXPECT_FALSE(shipped.CertainlyLost()) << "a train rolling up its trail wants its boxes too";
}

TEST(RandomPlayers, TheSameSeedGivesTheSamePlaysOnAnyHarness) {
    FixtureLevels fixture;
    fixture.Write(6, 3);
    constexpr std::uint64_t kSeed = 11;
    constexpr int kPlays = 20;
    // A harness fills the process's registries, so one play at a time.
    const auto run = [&] {
        LevelPlay play(fixture.Root(), FixtureLevels::kLevel);
        RandomPlayers players(play);
        std::vector<Outcome> outcomes;
        for (int k = 0; k < kPlays; ++k) {
            // Seeds 11 to 30, one play each. Run is given the same first seed and number of plays,
            // so its totals must be those of these single plays.
            outcomes.push_back(players.PlayOnce(kSeed + static_cast<std::uint64_t>(k)));
        }
        return std::pair(players.Run(kPlays, kSeed), outcomes);
    };
    const auto [first, outcomes] = run();
    const auto [again, outcomesAgain] = run();
    EXPECT_EQ(first.Plays, kPlays);
    // Each play has to land in exactly one of the three counts; one counted twice or not at all
    // breaks the sum.
    EXPECT_EQ(first.Won + first.Lost + first.Unended, kPlays);
    EXPECT_EQ(first.Won,
              static_cast<int>(std::count(outcomes.begin(), outcomes.end(), Outcome::Won)))
        << "a run is its seeded plays";
    EXPECT_EQ(again.Won, first.Won);
    EXPECT_EQ(again.Lost, first.Lost);
    EXPECT_EQ(again.Unended, first.Unended);
    // Compares play by play and in order, which is stricter than the totals: two plays that
    // swapped a win and a loss would show here only.
    EXPECT_EQ(outcomesAgain, outcomes);
    EXPECT_LT(first.Won, kPlays) << "most random plays of this fixture are not won";
    EXPECT_GT(first.Won + first.Lost, 0) << "but some end";
}

// A careful player sends a train only when the boxes it reaches now fill it, or when nothing
// moves and waiting would change nothing: each of its taps, replayed, finds one of the two.
TEST(CarefulPlayers, SendATrainOnlyWhenItsBoxesWouldFillItOrNothingMoves) {
    FixtureLevels fixture;
    fixture.Write(6, 3);
    struct Case {
        const char* name;
        std::filesystem::path root;
        int level;
    };
    const Case cases[] = {{"reds behind a yellow box", fixture.Root(), FixtureLevels::kLevel},
                          {"level 3", RAILBOX_ASSETS_DIR, 3},
                          {"level 10", RAILBOX_ASSETS_DIR, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPlay play(c.root, c.level);
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            std::vector<TimedTap> taps;
            // The player is made anew for each seed, while the harness is shared by all three
            // seeds of a case.
            CarefulPlayers(play).PlayOnce(seed, &taps);
            ASSERT_FALSE(taps.empty());
            int waited = 0;
            ASSERT_TRUE(play.Begin());
            for (const TimedTap& tap : taps) {
                ASSERT_TRUE(play.RunTo(tap.Frame));
                // Asked on the tap's own frame and before the tap, while the train still stands
                // where the player saw it. Three boxes in reach for three free wagons is enough;
                // two for three is allowed only while no train moves.
                const bool fills = play.ReachableBoxes(tap.Target) >= play.FreeWagons(tap.Target);
                EXPECT_TRUE(fills || !play.AnyTrainMoves())
                    << tap.Target.ToString() << " at frame " << tap.Frame;
                ASSERT_TRUE(play.Tap(tap.Target));
            }
            // Waiting shows: some tap comes later than the decision point that offered it.
            LevelPlay::Choice before;
            ASSERT_TRUE(play.Begin());
            for (const TimedTap& tap : taps) {
                // Goes frame by frame, where the pass above used RunTo, because the choices that
                // come up between two taps have to be seen.
                while (play.Frame() < tap.Frame) {
                    play.Step();
                    const LevelPlay::Choice now = play.Now();
                    // Adds one for each new offer that arose strictly before the tap. For a tap at
                    // frame 90, an offer that appears at frame 60 was let go by and counts, while
                    // one that appears at frame 90 was taken at once and does not.
                    waited += now.Actionable() && now != before && play.Frame() < tap.Frame;
                    before = now;
                }
                play.Tap(tap.Target);
                // Read again after the tap, so the change the tap itself makes to the choice is
                // not taken for a new offer.
                before = play.Now();
            }
            // Only this level is required to show waiting; in the other cases a player may find
            // nothing worth waiting for.
            if (std::string(c.name) == "level 10") {
                EXPECT_GT(waited, 0) << "a careful player lets a chance go by";
            }
        }
    }
}

TEST(CarefulPlayers, TheSameSeedGivesTheSamePlaysAndTheFirstWinWinsAgain) {
    const auto run = [] {
        LevelPlay play(RAILBOX_ASSETS_DIR, 10);
        return CarefulPlayers(play).Run(5, 7);
    };
    const PlayersResult first = run();
    const PlayersResult again = run();
    EXPECT_EQ(first.Plays, 5);
    EXPECT_EQ(first.Won + first.Lost + first.Unended, 5);
    EXPECT_EQ(again.Won, first.Won);
    EXPECT_EQ(again.Lost, first.Lost);
    // Has to stop the test, since the win is dereferenced below.
    ASSERT_TRUE(first.FirstWin) << "careful players win level 10";
    EXPECT_EQ(again.FirstWin, first.FirstWin);
    LevelPlay play(RAILBOX_ASSETS_DIR, 10);
    EXPECT_EQ(ReplayToEnd(play, *first.FirstWin), Outcome::Won);
}

TEST(Difficulty, CountsTheFirstTapsAfterWhichNoPlayWins) {
    struct Case {
        const char* name;
        int reds;
        int maxMoving;
        int lost;
    };
    // With a single first tap the count of lost ones can only be 0 or 1: 0 where that tap still
    // leads to a win, 1 where no play after it wins.
    for (const Case& c : {Case{"winnable", 6, 3, 0}, Case{"unwinnable", 5, 1, 1}}) {
        SCOPED_TRACE(c.name);
        FixtureLevels fixture;
        fixture.Write(c.reds, c.maxMoving);
        DifficultyOptions options;
        options.Plays = 10;
        const Difficulty d = MeasureDifficulty(fixture.Root(), FixtureLevels::kLevel, options);
        EXPECT_EQ(d.FirstTaps, 1) << "one red stands ready first";
        EXPECT_EQ(d.FirstTapsLost, c.lost);
        EXPECT_EQ(d.FirstTapsUndecided, 0);
        EXPECT_EQ(d.Random.Plays, 10);
    }
}

TEST(Difficulty, ASearchOutOfBudgetTakesTheFirstRandomWinOnlyWhenItWinsAgain) {
    struct Case {
        const char* name;
        int reds;
        int maxMoving;
        Verdict verdict;
    };
    for (const Case& c : {Case{"random players win some", 4, 3, Verdict::WonByRandomPlayer},
                          Case{"nobody wins", 5, 1, Verdict::OutOfTime}}) {
        SCOPED_TRACE(c.name);
        FixtureLevels fixture;
        fixture.Write(c.reds, c.maxMoving);
        DifficultyOptions options;
        options.Plays = 40;
        // No search can finish in zero seconds, so a winning verdict can come only from the 40
        // random plays.
        options.BudgetSeconds = 0;
        const Difficulty d = MeasureDifficulty(fixture.Root(), FixtureLevels::kLevel, options);
        EXPECT_EQ(d.Search.Result, c.verdict) << ToString(d.Search.Result);
        if (c.verdict != Verdict::WonByRandomPlayer) {
            EXPECT_FALSE(d.Random.FirstWin);
            continue;
        }
        ASSERT_TRUE(d.Random.FirstWin);
        EXPECT_TRUE(d.Search.Solved());
        // The search result takes over the very taps of the random win, and the checks around this
        // one ask that it then reads like any solved result: solved, with a play time, and winning
        // on replay.
        EXPECT_EQ(d.Search.Taps, *d.Random.FirstWin);
        EXPECT_GT(d.Search.PlaySeconds, 0);
        LevelPlay play(fixture.Root(), FixtureLevels::kLevel);
        EXPECT_EQ(ReplayToEnd(play, d.Search.Taps), Outcome::Won);
    }
}

}  // namespace
}  // namespace tools
