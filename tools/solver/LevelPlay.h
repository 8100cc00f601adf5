// LevelPlay: one level played headless through the game harness (the real game scene on the
// virtual clock), as the solver and the random players see it: the trains a tap can start now,
// the moments such a choice changes, taps aimed as a player aims them, replays of a tap list from
// the level's start, and a hash of the state that tells repeated situations apart. A harness
// fills the process-wide registries, so one play lives at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelConfig.h"
#include "tools/harness/GameHarness.h"
#include "tools/solver/TapTarget.h"
#include "tools/solver/TrainLocator.h"

namespace tools {

class LevelPlay {
public:
    enum class Outcome {
        Playing,   // at a decision point
        Won,       // every train served
        Lost,      // a train found every waiting place taken
        Stalled,   // the choice stood unchanged for kStallSeconds, or with nothing moving for
                   // longer than any spawn waits
        TimedOut,  // the play ran longer than kLongestPlaySeconds
    };

    // What a tap can do now: the trains standing where a tap starts them, in trail order then
    // by waiting place, and whether the moving limit has room.
    struct Choice {
        std::vector<TapTarget> Tappable;
        bool Room = false;

        bool Actionable() const { return Room && !Tappable.empty(); }
        bool operator==(const Choice&) const = default;
    };

    static constexpr double kStallSeconds = 30;
    // Standing still this long beyond the longest spawn stagger, a level has settled.
    static constexpr double kSettleSeconds = 1;
    static constexpr double kLongestPlaySeconds = 900;

    // Level `level` from `assetsRoot`, or `config` played on level `level`'s map.
    LevelPlay(std::filesystem::path assetsRoot, int level,
              std::optional<game::LevelConfig> config = std::nullopt);

    // The level from its start; false with the refusal when the level cannot be built.
    bool Begin(std::string* refusal = nullptr);
    // Begins and plays `taps` at their frames; false if the level ended before the last or a tap
    // found no train to start.
    bool Replay(const std::vector<TimedTap>& taps);

    // Frames since the level's start.
    long Frame() const { return frame_; }
    double Seconds() const;
    Outcome State() const;
    Choice Now() const;
    // Taps the train `target` names where the screen shows it; false if no such train stands
    // tappable or the moving limit has no room, and then nothing was tapped.
    bool Tap(const TapTarget& target);
    void Step();
    // Steps until the frame `frame`; false if the level ended first.
    bool RunTo(long frame);
    // Steps at least one frame, until the choice is actionable and differs from the frame
    // before (a train became tappable, the limit got room) or the play ends. `before` is the
    // choice as it stood when stepping begins.
    Outcome Advance(Choice before);
    // Steps at least one frame, until what a careful player watches changes: the play ends, the
    // choice changes, a line's boxes change, or nothing moves any more; it stalls and times out
    // as Advance does.
    Outcome Wait(Choice before);
    // True when the train `target` names is of the colour of some line's front box.
    bool FrontBoxWaitsFor(const TapTarget& target) const;
    // The boxes the train `target` names could take if it set off now: in each line the run of
    // its colour from the front (a normal train takes only front boxes), less the free wagons of
    // the moving trains of its colour, which get there first.
    int ReachableBoxes(const TapTarget& target) const;
    // The wagons of the train `target` names still without a box.
    int FreeWagons(const TapTarget& target) const;
    // True while some train on the tracks moves.
    bool AnyTrainMoves() const;
    // True when some colour's free wagons, on the tracks and still to come, outnumber the boxes
    // of that colour they can ever reach: a normal train only takes boxes at a line's front, so
    // a box no train wants blocks its line for good. Boxes in the air count as given.
    bool CertainlyLost() const;
    // Trains' places and loads, the boxes left in lines and queues, the trains still to come per
    // trail and the moving count; equal for situations a player could not tell apart.
    std::uint64_t StateHash() const;

    // The harness of the plays, made by the first Begin.
    game::GameHarness& Harness() { return *harness_; }
    const game::GameHarness& Harness() const { return *harness_; }
    int Level() const { return level_; }

private:
    TrainLocator Locator() const;
    // Every train spawned and not yet gone, standing ready or not, each once.
    std::vector<game::TrainEngine*> TrainsOnTracks() const;
    bool NothingMoves() const;
    // The boxes standing in the lines, line by line.
    std::uint64_t LinesHash() const;
    double QuietSeconds() const;

    std::filesystem::path assetsRoot_;
    // Made by the first Begin; every later play restarts the level on it, as the restart button
    // does, which plays as a fresh start and costs less than a new harness.
    std::unique_ptr<game::GameHarness> harness_;
    bool started_ = false;  // the level was started on `harness_`, so it can be restarted
    int level_;
    std::optional<game::LevelConfig> config_;
    long frame_ = 0;
};

const char* ToString(LevelPlay::Outcome outcome);

}  // namespace tools
