// LevelPlay: the headless play of one level through the game harness.
#include "tools/solver/LevelPlay.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>

#include "engine/core/FrameTime.h"
#include "engine/core/SceneObject.h"
#include "engine/tracks/PathFollower.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxLine.h"
#include "game/boxes/BoxSpawner.h"
#include "game/boxes/TrainBoxFeeder.h"
#include "game/core/ConstantValues.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/trains/TrainLifecycleManager.h"
#include "game/trains/WaitingPathController.h"
#include "game/world/Map.h"
#include "tools/solver/Digest.h"
#include "tools/solver/TrainLocator.h"

namespace tools {
namespace {

using Kind = game::HarnessEvent::Kind;

// Coarse enough that a train a frame further on is the same situation, fine enough that two
// trains on one path never share a place.
constexpr double kPlaceStep = 0.25;
// Colour parts enter a hash in hundredths, so 0.498 and 0.503 both go in as 50 and count as the
// same shade.
constexpr double kColorStep = 0.01;

long FramesIn(double seconds) {
    // Adding a half before the cut rounds to the nearest frame, so a quotient of 49.9999 from
    // inexact division gives 50 and not 49. This holds for lengths of zero or more.
    return static_cast<long>(seconds / engine::FrameTime::kFixedStep + 0.5);
}

void AddColor(Digest& digest, engine::Color color) {
    for (const float part : {color.r, color.g, color.b, color.a}) {
        digest.Add(part, kColorStep);
    }
}

}  // namespace

const char* ToString(LevelPlay::Outcome outcome) {
    switch (outcome) {
        case LevelPlay::Outcome::Playing:
            return "playing";
        case LevelPlay::Outcome::Won:
            return "won";
        case LevelPlay::Outcome::Lost:
            return "lost";
        case LevelPlay::Outcome::Stalled:
            return "stalled";
        case LevelPlay::Outcome::TimedOut:
            return "timed out";
    }
    // Only a value outside the enum gets here. With no default case above, a compiler that checks
    // enum switches can point out an outcome left without a name.
    return "unknown";
}

// Nothing is loaded here. The methods that read the level dereference the harness, so Begin or
// Replay has to come first.
LevelPlay::LevelPlay(std::filesystem::path assetsRoot, int level,
                     std::optional<game::LevelConfig> config)
    : assetsRoot_(std::move(assetsRoot)), level_(level), config_(std::move(config)) {}

bool LevelPlay::Begin(std::string* refusal) {
    frame_ = 0;
    // A restart needs a level that once started on this harness; after a failed start the harness
    // is thrown away and built anew. The events go first because State counts them, and a win or
    // loss left from the last play would end the new one at frame 0.
    if (harness_ && started_) {
        harness_->ClearEvents();
        return harness_->Restart(refusal);
    }
    // The old harness leaves the registries before the new one fills them.
    harness_.reset();
    harness_ = std::make_unique<game::GameHarness>(assetsRoot_);
    started_ =
        config_ ? harness_->Start(level_, *config_, refusal) : harness_->Enter(level_, refusal);
    return started_;
}

bool LevelPlay::Replay(const std::vector<TimedTap>& taps) {
    if (!Begin()) {
        return false;
    }
    for (const TimedTap& tap : taps) {
        // Taps must come in frame order. RunTo does not step for a frame already reached, so two
        // taps on one frame both land on it. No step follows the last tap: the caller finds the
        // play on that tap's frame, with its effect still to run.
        if (!RunTo(tap.Frame) || !Tap(tap.Target)) {
            return false;
        }
    }
    return true;
}

double LevelPlay::Seconds() const {
    return static_cast<double>(frame_) * engine::FrameTime::kFixedStep;
}

LevelPlay::Outcome LevelPlay::State() const {
    // A loss is looked for first, so a play that logged both events counts as lost. Stalled and
    // TimedOut are not found here: they depend on how long the caller has been stepping, and come
    // from Advance and Wait.
    if (harness_->Count(Kind::GameOver) > 0) {
        return Outcome::Lost;
    }
    if (harness_->Count(Kind::Win) > 0) {
        return Outcome::Won;
    }
    return Outcome::Playing;
}

void LevelPlay::Step() {
    harness_->Step();
    ++frame_;
}

bool LevelPlay::RunTo(long frame) {
    while (frame_ < frame && State() == Outcome::Playing) {
        Step();
    }
    return State() == Outcome::Playing;
}

TrainLocator LevelPlay::Locator() const {
    // Made afresh on each call, since Begin can replace the harness whose handler and map it is
    // given.
    return TrainLocator(harness_->Handler(), harness_->Map());
}

LevelPlay::Choice LevelPlay::Now() const {
    Choice choice;
    choice.Room = harness_->HasRoomToMove();
    for (game::TrainEngine* train : harness_->Handler().ActiveEngines()) {
        if (harness_->IsTappable(*train)) {
            // A tappable train for which the locator has no target is left out, as no tap list
            // could name it.
            if (const std::optional<TapTarget> target = Locator().TargetOf(*train)) {
                choice.Tappable.push_back(*target);
            }
        }
    }
    // Choice compares its lists place by place, so without a fixed order the same trains listed
    // differently by the handler would look like a new choice and end Advance or Wait early.
    std::sort(choice.Tappable.begin(), choice.Tappable.end());
    return choice;
}

bool LevelPlay::Tap(const TapTarget& target) {
    // The target is looked up again in the current play, so a tap list recorded in one play works
    // in the next, where the train objects may be others. All checks come before the harness is
    // touched, and the frame count does not move.
    game::TrainEngine* train = Locator().Find(target);
    if (!train || !harness_->IsTappable(*train) || !harness_->HasRoomToMove()) {
        return false;
    }
    harness_->Tap(*train);
    return true;
}

// The handler lists a train once it stands ready; before that it rolls up its trail.
std::vector<game::TrainEngine*> LevelPlay::TrainsOnTracks() const {
    // A copy, so the trains added below do not get into the handler's own list.
    std::vector<game::TrainEngine*> trains = harness_->Handler().ActiveEngines();
    for (const engine::SplinePath* trail : harness_->Map().StartTrails) {
        const std::deque<game::TrainEngine*>* spawned = harness_->Handler().SpawnedTrains(trail);
        if (!spawned) {
            continue;
        }
        for (game::TrainEngine* train : *spawned) {
            // A train can be in both the handler's list and its trail's. Taken twice, it would
            // double its free wagons in CertainlyLost and its entry in StateHash.
            if (train->Object().ActiveSelf() &&
                std::find(trains.begin(), trains.end(), train) == trains.end()) {
                trains.push_back(train);
            }
        }
    }
    return trains;
}

// Before its first train has come the level has not begun to move.
bool LevelPlay::NothingMoves() const {
    const std::vector<game::TrainEngine*> trains = TrainsOnTracks();
    return !trains.empty() &&
           std::none_of(trains.begin(), trains.end(),
                        [](const game::TrainEngine* train) { return train->Follower()->Follow(); });
}

// A trail's next train is asked for once the one before stands ready, and waits a stagger that
// grows with the trains the trail has sent; standing still shorter than that proves nothing.
double LevelPlay::QuietSeconds() const {
    // The trail that has sent the most trains sets the wait for the whole level. If that is three
    // trains, the result is kSettleSeconds plus four times SpawnTimeTrain.
    std::size_t most = 0;
    for (const engine::SplinePath* trail : harness_->Map().StartTrails) {
        if (const std::deque<game::TrainEngine*>* spawned =
                harness_->Handler().SpawnedTrains(trail)) {
            most = std::max(most, spawned->size());
        }
    }
    return kSettleSeconds + game::ConstantValues::SpawnTimeTrain * static_cast<double>(most + 1);
}

LevelPlay::Outcome LevelPlay::Advance(Choice before) {
    const long stallFrames = FramesIn(kStallSeconds);
    const long quietFrames = FramesIn(QuietSeconds());
    const long lastFrame = FramesIn(kLongestPlaySeconds);
    long unchanged = 0;
    long quiet = 0;
    for (;;) {
        // Stepping comes before any test, so a tap made just before the call takes effect first.
        // If A and B were tappable, A was tapped and the next frame offers only B with room to
        // move, the call returns after that one frame.
        Step();
        if (const Outcome ended = State(); ended != Outcome::Playing) {
            return ended;
        }
        Choice now = Now();
        // A change that leaves nothing to do, such as the room running out, does not return. It
        // resets both counters below and becomes the choice the next frame is compared with.
        if (now.Actionable() && now != before) {
            return Outcome::Playing;
        }
        unchanged = now == before ? unchanged + 1 : 0;
        quiet = now == before && NothingMoves() ? quiet + 1 : 0;
        if (unchanged >= stallFrames || quiet >= quietFrames) {
            return Outcome::Stalled;
        }
        // The frame count runs from Begin, so this limit covers the whole play and not just this
        // call.
        if (frame_ >= lastFrame) {
            return Outcome::TimedOut;
        }
        before = std::move(now);
    }
}

LevelPlay::Outcome LevelPlay::Wait(Choice before) {
    const long stallFrames = FramesIn(kStallSeconds);
    const long lastFrame = FramesIn(kLongestPlaySeconds);
    const std::uint64_t lines = LinesHash();
    for (long unchanged = 0;; ++unchanged) {
        Step();
        if (const Outcome ended = State(); ended != Outcome::Playing) {
            return ended;
        }
        // Unlike in Advance, `before` stays the choice at entry, and a difference counts even when
        // no tap is possible. In a level already at rest, each call returns after a single frame.
        if (Now() != before || LinesHash() != lines || NothingMoves()) {
            return Outcome::Playing;
        }
        if (unchanged >= stallFrames) {
            return Outcome::Stalled;
        }
        if (frame_ >= lastFrame) {
            return Outcome::TimedOut;
        }
    }
}

std::uint64_t LevelPlay::LinesHash() const {
    Digest digest;
    for (const game::TrainBoxFeeder* feeder : harness_->Map().BoxFeeders) {
        for (const game::BoxLine& line : feeder->BoxLines()) {
            // The count marks where a line ends. Without it, lines of two and one red boxes would
            // hash the same as lines of one and two.
            digest.Add(static_cast<std::int64_t>(line.BoxCount()));
            for (const game::Box* box : line.Boxes()) {
                AddColor(digest, box->Color);
            }
        }
    }
    return digest.Value();
}

int LevelPlay::ReachableBoxes(const TapTarget& target) const {
    const game::TrainEngine* train = Locator().Find(target);
    if (!train) {
        return 0;
    }
    const engine::Color colour = train->Color();
    int reachable = 0;
    for (const game::TrainBoxFeeder* feeder : harness_->Map().BoxFeeders) {
        for (const game::BoxLine& line : feeder->BoxLines()) {
            for (const game::Box* box : line.Boxes()) {
                // The run ends at the first other colour: red, red, blue, red gives a red train 2.
                if (!game::BoxLine::SameColor(box->Color, colour)) {
                    break;
                }
                ++reachable;
            }
        }
    }
    for (const game::TrainEngine* other : TrainsOnTracks()) {
        if (other != train && other->Follower()->Follow() &&
            game::BoxLine::SameColor(other->Color(), colour)) {
            // Rivals may want more than there is: 5 boxes against moving trains with 3 and 4 free
            // slots gives -2, which the return below raises to 0.
            reachable -= other->LifecycleManager()->SlotsNotYetGiven();
        }
    }
    return std::max(reachable, 0);
}

int LevelPlay::FreeWagons(const TapTarget& target) const {
    const game::TrainEngine* train = Locator().Find(target);
    // Zero means either a full train or no train at the target.
    return train ? train->LifecycleManager()->SlotsNotYetGiven() : 0;
}

bool LevelPlay::AnyTrainMoves() const {
    // With no train on the tracks this is false, and so is NothingMoves: the two are not
    // opposites.
    const std::vector<game::TrainEngine*> trains = TrainsOnTracks();
    return std::any_of(trains.begin(), trains.end(),
                       [](const game::TrainEngine* train) { return train->Follower()->Follow(); });
}

bool LevelPlay::FrontBoxWaitsFor(const TapTarget& target) const {
    const game::TrainEngine* train = Locator().Find(target);
    if (!train) {
        return false;
    }
    for (const game::TrainBoxFeeder* feeder : harness_->Map().BoxFeeders) {
        for (const game::BoxLine& line : feeder->BoxLines()) {
            const game::Box* front = line.GetFirstBox();
            if (front && front->Color == train->Color()) {
                return true;
            }
        }
    }
    return false;
}

namespace {

// One colour's free wagons, on the tracks and still to come, against the boxes they can reach.
struct ColourTally {
    engine::Color Colour;
    int FreeWagons = 0;
    int ReachableBoxes = 0;
};

ColourTally& TallyOf(std::vector<ColourTally>& tallies, engine::Color colour) {
    for (ColourTally& tally : tallies) {
        if (game::BoxLine::SameColor(tally.Colour, colour)) {
            return tally;
        }
    }
    // A new entry starts with both counts at zero. The reference holds only until the next call
    // adds a colour, since the vector may then move its entries, so callers use it at once.
    return tallies.emplace_back(ColourTally{colour});
}

}  // namespace

bool LevelPlay::CertainlyLost() const {
    const game::TrainHandler& handler = harness_->Handler();
    const game::LevelConfig& config = harness_->Config();
    std::vector<ColourTally> tallies;
    // All demand, from trains here and trains to come, must be tallied before any box is looked
    // at, because a colour with no free wagons by then is taken as unwanted and closes its line.
    for (const game::TrainEngine* train : TrainsOnTracks()) {
        TallyOf(tallies, train->Color()).FreeWagons +=
            train->LifecycleManager()->SlotsNotYetGiven();
    }
    const std::vector<engine::SplinePath*>& trails = harness_->Map().StartTrails;
    for (std::size_t t = 0; t < trails.size() && t < config.TrainListDatas.size(); ++t) {
        const std::deque<game::TrainEngine*>* spawned = handler.SpawnedTrains(trails[t]);
        const std::vector<game::TrainData>& trains = config.TrainListDatas[t].TrainDatas;
        // The trains already sent are the first of the trail's list and were counted above. With 5
        // listed and 2 sent, entries 2 to 4 are added; a trail with no record yet counts from 0.
        for (std::size_t i = spawned ? spawned->size() : 0; i < trains.size(); ++i) {
            if (const game::MaterialsData* m =
                    config.GetMaterialDataByName(trains[i].MaterialDataName)) {
                TallyOf(tallies, m->Color).FreeWagons += trains[i].CountWagons;
            }
        }
    }
    // A box of a colour no train wants stays at its line's front for good, and so does all
    // behind it.
    const auto reach = [&](engine::Color colour) {
        ColourTally& tally = TallyOf(tallies, colour);
        if (tally.FreeWagons == 0) {
            return false;
        }
        ++tally.ReachableBoxes;
        return true;
    };
    for (const game::TrainBoxFeeder* feeder : harness_->Map().BoxFeeders) {
        for (const game::BoxLine& line : feeder->BoxLines()) {
            bool open = true;
            for (const game::Box* box : line.Boxes()) {
                // Once closed, a line stays closed, and the short circuit keeps later boxes from
                // being counted. With no green wagons free, a line of red, green, red adds one red
                // box, and its queue adds none.
                open = open && reach(box->Color);
            }
            const game::BoxSpawner* spawner = feeder->Spawner();
            const std::deque<game::BoxData>* queue = spawner ? spawner->QueueOf(line) : nullptr;
            for (std::size_t i = 0; open && queue && i < queue->size(); ++i) {
                const game::MaterialsData* m =
                    config.GetMaterialDataByName((*queue)[i].MaterialDataName);
                open = m && reach(m->Color);
            }
        }
    }
    // With 6 red wagons free, 5 reachable red boxes mean a sure loss and 6 do not. Boxes behind
    // other wanted colours count as reachable whatever order the trains come in, so false does not
    // promise that a win exists.
    return std::any_of(tallies.begin(), tallies.end(), [](const ColourTally& tally) {
        return tally.ReachableBoxes < tally.FreeWagons;
    });
}

std::uint64_t LevelPlay::StateHash() const {
    const game::TrainHandler& handler = harness_->Handler();
    Digest digest;
    // The frame number stays out of the hash, so a situation reached sooner or later by other taps
    // is still recognised as the same.
    digest.Add(static_cast<std::int64_t>(handler.CountTrains()));
    for (const engine::SplinePath* trail : harness_->Map().StartTrails) {
        const std::deque<game::TrainEngine*>* spawned = handler.SpawnedTrains(trail);
        digest.Add(static_cast<std::int64_t>(spawned ? spawned->size() : 0));
    }
    // Each train as one text, sorted, so the handler's order of its engines does not count.
    std::vector<std::uint64_t> trains;
    for (const game::TrainEngine* train : TrainsOnTracks()) {
        Digest one;
        one.Add(harness_->ColourOf(*train));
        const engine::Vec3 at = train->GetTransform().Position();
        // Places are rounded to quarters: x of 3.10 goes in as 12 and 3.30 as 13.
        one.Add(at.x, kPlaceStep);
        one.Add(at.y, kPlaceStep);
        one.Add(static_cast<std::int64_t>(train->IsBuffer() ? train->WaitingPathIndex() : -1));
        // Tells a standing train from one just passing the same place.
        one.Add(static_cast<std::int64_t>(train->Follower()->Follow()));
        one.Add(static_cast<std::int64_t>(train->Wagons().size()));
        one.Add(static_cast<std::int64_t>(train->WagonsNotYetOccupied()));
        trains.push_back(one.Value());
    }
    std::sort(trains.begin(), trains.end());
    for (const std::uint64_t train : trains) {
        digest.Add(static_cast<std::int64_t>(train));
    }
    for (const game::TrainBoxFeeder* feeder : harness_->Map().BoxFeeders) {
        for (const game::BoxLine& line : feeder->BoxLines()) {
            digest.Add(static_cast<std::int64_t>(line.BoxCount()));
            for (const game::Box* box : line.Boxes()) {
                AddColor(digest, box->Color);
            }
            const game::BoxSpawner* spawner = feeder->Spawner();
            const std::deque<game::BoxData>* queue = spawner ? spawner->QueueOf(line) : nullptr;
            // No queue and an empty queue both go in as 0. The size also keeps the names that
            // follow apart from the next line's boxes.
            digest.Add(static_cast<std::int64_t>(queue ? queue->size() : 0));
            if (queue) {
                for (const game::BoxData& box : *queue) {
                    digest.Add(box.MaterialDataName);
                }
            }
        }
    }
    return digest.Value();
}

}  // namespace tools
