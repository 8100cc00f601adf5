/*
 * Plays the game's levels under program control: it loads the level scene, starts or restarts a
 * level, moves virtual time on step by step and taps trains through the input the game listens to.
 * Start is the way into a level; it loads the scene on first use, subscribes to the bus,
 * initialises the entry point and then adds the win, loss and train count callbacks. Bus events
 * and callbacks all end in Record, which keeps a timed list and a count per kind. The waiting
 * helpers step until a condition on the trains or on those counts holds. Accessors throw when the
 * scene or level they need is not there yet.
 */
#include "tools/harness/GameHarness.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "game/boxes/Box.h"
#include "game/boxes/RegisterBoxComponents.h"
#include "game/core/IRoutineRunner.h"
#include "game/core/LevelParameters.h"
#include "game/core/SceneNameConstants.h"
#include "game/core/ServiceContainer.h"
#include "game/core/events/TrainEvents.h"
#include "game/flow/GameComponents.h"
#include "game/services/ISoundService.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/RegisterTrainComponents.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/trains/WaitingPathController.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"
#include "game/world/RegisterWorldComponents.h"
#include "tools/harness/VirtualClock.h"

namespace game {

// Runs routines on an object that survives scene loads, as the bootstrapper's runner does.
class HarnessRunner final : public IRoutineRunner {
public:
    explicit HarnessRunner(engine::SceneObject& host) : scene_(host.GetScene()), host_(host) {}
    engine::RoutineHandle StartRoutine(engine::Routine routine) override {
        return scene_.Routines().Start(host_, std::move(routine));
    }
    void StopRoutine(engine::RoutineHandle handle) override { scene_.Routines().Stop(handle); }

private:
    engine::Scene& scene_;
    engine::SceneObject& host_;  // persistent: lives as long as the scene
};

namespace {

bool Contains(const std::vector<TrainEngine*>& trains, const TrainEngine* train) {
    return std::find(trains.begin(), trains.end(), train) != trains.end();
}

}  // namespace

GameHarness::GameHarness(std::filesystem::path assetsRoot)
    : resources_(std::move(assetsRoot)), runtime_(resources_, preferences_, device_) {
    // The container is shared by the whole process and is handed the addresses of members, so game
    // code may ask for these services only while this harness is alive.
    ServiceContainer::Container().Register<IEventBus>(&bus_);
    ServiceContainer::Container().Register<ISoundService>(&sound_);
    // Messages below warning level are dropped; warnings and errors are kept apart so that a
    // caller can look at either.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) {
            warnings_.emplace_back(text);
        } else if (level == engine::LogLevel::Error) {
            errors_.emplace_back(text);
        }
    });
    // Component types have to be known before the first scene load, which builds its objects from
    // them.
    RegisterGameComponents(runtime_.Components(), runtime_.Physics());
    RegisterBoxComponents(runtime_.Components());
    RegisterTrainComponents(runtime_.Components(), runtime_.Physics());
    RegisterWorldComponents(runtime_.Components());
    // Completes the path of a tap: TapAt feeds `input_`, and the clicks it reports go on to the
    // tap rules.
    input_.ONContentClick.Subscribe({&tapRules_, &TapRules::OnInputClicked});
}

GameHarness::~GameHarness() {
    // The sink captured `this`. It is taken out before the members are destroyed, so a message
    // logged during their teardown does not reach a list that is already gone.
    engine::Log::SetSink(nullptr);
}

void GameHarness::Subscribe() {
    // Start comes through here on every restart. Without the flag each event would be recorded
    // twice after the first one, and Count would rise by 2 for a single train.
    if (subscribed_) {
        return;
    }
    subscribed_ = true;
    bus_.Subscribe<TrainMoveRequestEvent>([this](const TrainMoveRequestEvent& e) {
        Record(HarnessEvent::Kind::MoveRequest, e.Train);
    });
    bus_.Subscribe<TrainReadyForGameplayEvent>([this](const TrainReadyForGameplayEvent& e) {
        Record(HarnessEvent::Kind::Ready, e.Train);
    });
    bus_.Subscribe<TrainStoppedEvent>(
        [this](const TrainStoppedEvent&) { Record(HarnessEvent::Kind::Stopped); });
    bus_.Subscribe<TrainEndPathEvent>(
        [this](const TrainEndPathEvent& e) { Record(HarnessEvent::Kind::EndPath, e.Train); });
    bus_.Subscribe<OpenBackStepEvent>(
        [this](const OpenBackStepEvent&) { Record(HarnessEvent::Kind::OpenBackStep); });
}

EntryPoint& GameHarness::LoadGameScene() {
    std::string error;
    if (!runtime_.Scenes().LoadSceneNow(SceneNameConstants::LevelScene, &error)) {
        throw std::runtime_error("the game scene cannot be loaded: " + error);
    }
    // Made after the load, so that load cannot sweep it away, and marked persistent so that later
    // ones do not either.
    engine::SceneObject& host = Scene().CreateObject("RoutineHost");
    Scene().SetPersistent(host);
    runner_ = std::make_unique<HarnessRunner>(host);
    ServiceContainer::Container().Register<IRoutineRunner>(runner_.get());
    entry_ = Scene().FindObjectOfType<EntryPoint>();
    // `entry_` stays null in this case, so a later Start would try to load the scene again.
    if (!entry_) {
        throw std::runtime_error("the game scene has no level entry point");
    }
    return *entry_;
}

LevelConfigLoader::Result GameHarness::Load(int level) const {
    return LevelConfigLoader(resources_).Load(level);
}

bool GameHarness::Enter(int level, std::string* refusal) {
    LevelConfigLoader::Result loaded = Load(level);
    if (!loaded) {
        // The caller may pass null when the reason does not matter. A level that cannot be loaded
        // is turned away before anything in the running scene is touched.
        if (refusal) {
            *refusal = loaded.Refusal;
        }
        return false;
    }
    return Start(level, *loaded.Config, refusal);
}

bool GameHarness::Start(int level, const LevelConfig& config, std::string* refusal) {
    if (!entry_) {
        LoadGameScene();
    }
    LevelParameters::SetLevelNumber(level);
    // Comes before Initialize so that events published while the level is being set up are
    // recorded too.
    Subscribe();
    if (!entry_->Initialize(config, refusal)) {
        return false;
    }
    // Stored only after the entry point has accepted the level, so after a refusal Restart still
    // has the last level that did start.
    config_ = config;
    level_ = level;
    WireLevel();
    return true;
}

bool GameHarness::Restart(std::string* refusal) {
    // The old level is cleared first, then started again from the stored config. That config is
    // passed by reference, so the assignment in Start copies it onto itself. Events and counts are
    // not reset and run on across restarts.
    Entry().ClearLevel();
    return Start(level_, config_, refusal);
}

void GameHarness::WireLevel() {
    entry_->AddListeners({this, &GameHarness::OnGameWin}, {this, &GameHarness::OnGameOver},
                         [this](int count, int max) { OnUpdateCountTrains(count, max); }, {}, {},
                         {}, {});
}

void GameHarness::OnGameWin() {
    Record(HarnessEvent::Kind::Win);
}

void GameHarness::OnGameOver() {
    Record(HarnessEvent::Kind::GameOver);
}

void GameHarness::OnUpdateCountTrains(int count, int max) {
    Record(HarnessEvent::Kind::CountTrains);
    // Record has just appended the event, so `back()` is that one; nothing may be recorded in
    // between.
    events_.back().Count = count;
    events_.back().Max = max;
}

void GameHarness::Record(HarnessEvent::Kind kind, const TrainEngine* train) {
    events_.push_back({kind, Now(), train});
    // The kind's numeric value is the index, so a new kind needs a slot in the array as well.
    ++counts_[static_cast<std::size_t>(kind)];
}

int GameHarness::Count(HarnessEvent::Kind kind) const {
    return counts_[static_cast<std::size_t>(kind)];
}

void GameHarness::Step() {
    runtime_.Step();
}

void GameHarness::Run(float seconds) {
    VirtualClock::Run([this] { Step(); }, seconds);
}

bool GameHarness::RunUntil(const std::function<bool()>& condition, float seconds) {
    return VirtualClock::RunUntil([this] { Step(); }, condition, seconds);
}

double GameHarness::Now() const {
    return runtime_.Time().time;
}

EntryPoint& GameHarness::Entry() const {
    if (!entry_) {
        throw std::logic_error("no game scene loaded");
    }
    return *entry_;
}

TrainHandler& GameHarness::Handler() const {
    TrainHandler* handler = Entry().GetTrainHandler();
    if (!handler) {
        throw std::logic_error("no level started");
    }
    return *handler;
}

// The type is written `game::Map` because inside the class the plain name means this method.
game::Map& GameHarness::Map() const {
    game::Map* map = Entry().Map();
    if (!map) {
        throw std::logic_error("no map placed");
    }
    return *map;
}

WaitingPathController& GameHarness::Waiting() const {
    WaitingPathController* waiting = Map().WaitingPathController;
    if (!waiting) {
        throw std::logic_error("the map has no waiting path");
    }
    return *waiting;
}

// Gives null for a trail number out of range, a trail with no spawned list and an index past its
// end. TapWhenReady polls this, so a train that has not come yet is an ordinary answer and not an
// error.
TrainEngine* GameHarness::Train(std::size_t trail, std::size_t index) const {
    const std::vector<engine::SplinePath*>& trails = Map().StartTrails;
    if (trail >= trails.size()) {
        return nullptr;
    }
    const std::deque<TrainEngine*>* spawned = Handler().SpawnedTrains(trails[trail]);
    return spawned && index < spawned->size() ? spawned->at(index) : nullptr;
}

// A train knows only its colour value, so the name is looked up among the materials of the level's
// own train lists. If two names share a colour, the first in list order is returned; if none
// matches, the result is empty.
std::string GameHarness::ColourOf(const TrainEngine& train) const {
    for (const TrainListData& list : config_.TrainListDatas) {
        for (const TrainData& data : list.TrainDatas) {
            const MaterialsData* material = config_.GetMaterialDataByName(data.MaterialDataName);
            if (material && material->Color == train.Color()) {
                return data.MaterialDataName;
            }
        }
    }
    return {};
}

// Being listed as active is not enough: the train must also accept interaction, have its object
// switched on and not already be following a path.
bool GameHarness::IsTappable(const TrainEngine& train) const {
    return Contains(Handler().ActiveEngines(), &train) && train.CanBeInteracted() &&
           train.Object().ActiveSelf() && !train.Follower()->Follow();
}

// Trains on the trails come first, in trail order and without buffer trains; parked ones are
// looked at only if none of those fits. The map must have a waiting path by then, since Waiting
// throws without one.
TrainEngine* GameHarness::FindTappable(std::string_view colour) const {
    const auto fits = [&](const TrainEngine* train) {
        return train && IsTappable(*train) && ColourOf(*train) == colour;
    };
    for (engine::SplinePath* trail : Map().StartTrails) {
        const std::deque<TrainEngine*>* spawned = Handler().SpawnedTrains(trail);
        if (!spawned) {
            continue;
        }
        for (TrainEngine* train : *spawned) {
            if (fits(train) && !train->IsBuffer()) {
                return train;
            }
        }
    }
    // Sorted in a local vector, so the controller's own order is left alone and the lowest waiting
    // place wins.
    std::vector<TrainEngine*> parked = Waiting().Trains();
    std::sort(parked.begin(), parked.end(), [](const TrainEngine* a, const TrainEngine* b) {
        return a->WaitingPathIndex() < b->WaitingPathIndex();
    });
    const auto found = std::find_if(parked.begin(), parked.end(), fits);
    return found == parked.end() ? nullptr : *found;
}

bool GameHarness::HasRoomToMove() const {
    // Strictly less: with a maximum of 3, two moving trains leave room and three do not.
    return Handler().CountTrains() < Handler().MaxCountTrains();
}

bool GameHarness::PlayUntilServed(std::string_view colour, float seconds) {
    if (!TapWhenReady(colour, seconds)) {
        return false;
    }
    // The count is read after the tap, so earlier arrivals do not matter: at 4 it waits for the
    // fifth. Any train's arrival ends the wait, not just the tapped one's. Both waits get the full
    // `seconds`, so the call can take twice that.
    const int served = Count(HarnessEvent::Kind::EndPath);
    return RunUntil([&] { return Count(HarnessEvent::Kind::EndPath) > served; }, seconds);
}

void GameHarness::TapAt(engine::Vec2 screenPoint) {
    input_.InputStart(screenPoint);
}

void GameHarness::Tap(TrainEngine& train) {
    const std::optional<engine::Camera> camera =
        engine::WorldRenderer::CameraOf(runtime_.GetScene(), device_.ScreenSize());
    if (!camera) {
        throw std::logic_error("the level scene has no camera to tap through");
    }
    // The train's world position is projected to the screen and sent in as a touch, so whether the
    // tap counts is decided by the game's input and tap rules and not here.
    TapAt(camera->WorldToScreen(train.GetTransform().Position()));
}

bool GameHarness::TapWhenReady(std::size_t trail, std::size_t index, float seconds) {
    TrainEngine* train = nullptr;
    const bool ready = RunUntil(
        [&] {
            // Looked up again on every check, because the train at this place in the queue can
            // change while time runs. The pointer left by the check that succeeded is the one
            // tapped.
            train = Train(trail, index);
            return train && IsTappable(*train) && HasRoomToMove();
        },
        seconds);
    if (ready) {
        Tap(*train);
    }
    return ready;
}

bool GameHarness::TapWhenReady(std::string_view colour, float seconds) {
    TrainEngine* train = nullptr;
    const bool ready = RunUntil(
        [&] {
            // While no more trains may move there is no search at all, so a matching train is
            // taken only once it could really set off. When time runs out nothing is tapped and
            // the result is false.
            train = HasRoomToMove() ? FindTappable(colour) : nullptr;
            return train != nullptr;
        },
        seconds);
    if (ready) {
        Tap(*train);
    }
    return ready;
}

std::optional<std::string> GameHarness::PoolsFault() const {
    const EntryPoint& entry = Entry();
    // Stops at the first pool with a fault, so a message about the train pool says nothing about
    // the wagons or boxes.
    if (auto fault = PoolFault(*entry.TrainPool())) {
        return "train pool: " + *fault;
    }
    if (auto fault = PoolFault(*entry.WagonPool())) {
        return "wagon pool: " + *fault;
    }
    if (auto fault = PoolFault(*entry.BoxPool())) {
        return "box pool: " + *fault;
    }
    return std::nullopt;
}

}  // namespace game
