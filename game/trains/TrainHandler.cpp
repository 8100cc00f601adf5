// TrainHandler: spawning, the moving limit, removal and the win of one level's trains.
#include "game/trains/TrainHandler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "game/core/ConstantValues.h"
#include "game/core/EventBus.h"
#include "game/core/IRoutineRunner.h"
#include "game/core/ServiceContainer.h"
#include "game/core/events/TrainEvents.h"
#include "game/services/ISoundService.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/LastWagon.h"
#include "game/trains/TrainEngine.h"

namespace game {
namespace {

// Needs an IRoutineRunner in the registry before a handler is built, since the result is
// dereferenced at once. The destructor asks with Find instead and copes with none.
IRoutineRunner& Runner() {
    return *ServiceContainer::Container().Get<IRoutineRunner>();
}

bool Contains(const std::vector<TrainEngine*>& trains, const TrainEngine* train) {
    return std::find(trains.begin(), trains.end(), train) != trains.end();
}

// Drops every occurrence, keeps the order of the rest and leaves the list as it is when the train
// is not in it.
void Erase(std::vector<TrainEngine*>& trains, const TrainEngine* train) {
    trains.erase(std::remove(trains.begin(), trains.end(), train), trains.end());
}

}  // namespace

TrainHandler::TrainHandler(Map& map, std::span<engine::SplinePath* const> startTrails,
                           const LevelConfig& config,
                           engine::ObjectPool<TrainEngine>& trainObjectPool,
                           engine::ObjectPool<FreightWagon>& wagonObjectPool, ISubscriber& eventBus)
    : trainObjectPool_(trainObjectPool),
      wagonObjectPool_(wagonObjectPool),
      levelConfig_(config),
      map_(&map),
      eventBus_(&eventBus) {
    maxCountTrains_ = levelConfig_.MaxCountTrain;
    // Trail i is paired with train list i, and a surplus on either side is left out: 3 trails with
    // 2 lists give 2 lines. Only paired lists enter trainCountInLevel_, so the win does not wait
    // for trains that have no trail.
    const std::size_t lines = std::min(startTrails.size(), levelConfig_.TrainListDatas.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const std::vector<TrainData>& trains = levelConfig_.TrainListDatas[i].TrainDatas;
        // The line gets its own copy of the list, because SpawnTrain pops entries from it while
        // levelConfig_ stays whole.
        trainsByLine_.push_back({startTrails[i], {trains.begin(), trains.end()}, {}});
        trainCountInLevel_ += static_cast<int>(trains.size());
    }
    ReserveForLevel(lines);
    cancelToken_ = tokenSource_.Token();
    // The lines, the reserved lists and the token have to be ready by now: SpawnTrains walks the
    // lines, and each request it makes copies the token and is stored in routines_.
    trainSpawn_ = Runner().StartRoutine(SpawnTrains());
    eventBus.Subscribe<TrainReadyForGameplayEvent>({this, &TrainHandler::ReadyTrain});
    eventBus.Subscribe<TrainEndPathEvent>({this, &TrainHandler::ReturnToPoolTrain});
    eventBus.Subscribe<TrainMoveRequestEvent>({this, &TrainHandler::OnMoveTrain});
    // A second subscriber to the same event. OnMoveTrain recounts only when it grants the start,
    // while this one also reports the count after a refusal.
    eventBus.Subscribe<TrainMoveRequestEvent>({this, &TrainHandler::UpdateCountTrainsOnMove});
    eventBus.Subscribe<TrainStoppedEvent>({this, &TrainHandler::UpdateCountTrainsOnStop});
    subscribed_ = true;
}

void TrainHandler::ReserveForLevel(std::size_t lines) {
    // Every train of the level may be active and moved at once; each train asks for one spawn
    // after the opening waves' requests; a train has at most as many wagons as the longest.
    const auto trains = static_cast<std::size_t>(trainCountInLevel_);
    activeEngines_.reserve(trains);
    movedTrains_.reserve(trains);
    // With two waves, 2 lines and 10 trains this makes room for 10 + 2 x 2 = 14 handles. Handles
    // of finished requests stay in the list, so room is needed for the total and not just for
    // those pending at one time.
    routines_.reserve(trains + lines * static_cast<std::size_t>(ConstantValues::CountTrainsInLine));
    int mostWagons = 0;
    for (const TrainListData& list : levelConfig_.TrainListDatas) {
        for (const TrainData& train : list.TrainDatas) {
            mostWagons = std::max(mostWagons, train.CountWagons);
        }
    }
    releasingWagons_.reserve(static_cast<std::size_t>(mostWagons));
}

TrainHandler::~TrainHandler() {
    // The subscriptions go first, so that no event can add a new request while the old ones are
    // being stopped.
    Unsubscribe();
    tokenSource_.Cancel();
    // The routines run on the runner's object, which outlives this handler; their frames hold
    // `this`, so they end here rather than resume later.
    if (IRoutineRunner* runner = ServiceContainer::Container().Find<IRoutineRunner>()) {
        // The opening waves' handle is kept apart from routines_, which holds the spawn requests
        // alone, so both have to be stopped.
        runner->StopRoutine(trainSpawn_);
        for (engine::RoutineHandle routine : routines_) {
            runner->StopRoutine(routine);
        }
    }
}

void TrainHandler::Unsubscribe() {
    if (!subscribed_) {
        return;
    }
    subscribed_ = false;
    // Each pair of object and method repeats one from the constructor; a subscription added there
    // needs its counterpart here.
    eventBus_->Unsubscribe<TrainReadyForGameplayEvent>({this, &TrainHandler::ReadyTrain});
    eventBus_->Unsubscribe<TrainEndPathEvent>({this, &TrainHandler::ReturnToPoolTrain});
    eventBus_->Unsubscribe<TrainMoveRequestEvent>({this, &TrainHandler::OnMoveTrain});
    eventBus_->Unsubscribe<TrainMoveRequestEvent>({this, &TrainHandler::UpdateCountTrainsOnMove});
    eventBus_->Unsubscribe<TrainStoppedEvent>({this, &TrainHandler::UpdateCountTrainsOnStop});
}

void TrainHandler::AddListeners(std::function<void(int, int)> onUpdateCountTrains) {
    OnUpdateCountTrains = std::move(onUpdateCountTrains);
    // An empty function is accepted and simply turns the reports off.
    if (OnUpdateCountTrains) {
        OnUpdateCountTrains(countTrains_, maxCountTrains_);
    }
}

void TrainHandler::AddMaxCountTruckMoved(int value) {
    // Moves the limit without touching trains under way. If a negative value brings it below the
    // moving count, new starts are refused until enough trains have stopped.
    maxCountTrains_ += value;
    if (OnUpdateCountTrains) {
        OnUpdateCountTrains(countTrains_, maxCountTrains_);
    }
}

engine::Routine TrainHandler::SpawnTrains() {
    for (int wave = 0; wave < ConstantValues::CountTrainsInLine; ++wave) {
        for (std::size_t i = 0; i < trainsByLine_.size(); ++i) {
            // The request is started but not awaited, so all lines of a wave are served side by
            // side. A line that has run out of trains still gets its request, which then ends in
            // SpawnTrain without effect.
            InstantiateAsyncTrain(trainsByLine_[i].trail, false);
        }
        co_await engine::WaitSeconds{ConstantValues::SpawnTimeTrainForSpawn};
    }
}

engine::RoutineHandle TrainHandler::InstantiateAsyncTrain(engine::SplinePath* splineComputer,
                                                          bool isDelay) {
    const engine::RoutineHandle handle =
        Runner().StartRoutine(SpawnRequest(splineComputer, isDelay));
    // Only a valid handle is kept, for the destructor to stop.
    if (handle) {
        routines_.push_back(handle);
    }
    return handle;
}

engine::Routine TrainHandler::SpawnRequest(engine::SplinePath* trail, bool isDelay) {
    int delay = 0;
    {
        // The lock covers just the counter and is released before the first co_await. Held across
        // a suspension, it would block other requests and SpawnRequestCount for the whole wait.
        std::lock_guard<std::mutex> lock(spawnLock_);
        int& count = spawningTrainsCount_[trail];
        // The count is read before it is raised and never goes down, so requests of one trail are
        // spaced by their number: at 0.3 s the first waits 0 ms, the second 300 and the third 600.
        // It goes by requests made, not by trains still pending.
        delay = static_cast<int>(ConstantValues::SpawnTimeTrain * static_cast<float>(count) * 1000);
        ++count;
    }
    const engine::CancellationToken token = cancelToken_;
    // A request made after StopSpawn finds the token already cancelled and ends below without
    // spawning.
    bool going = !token.IsCancellationRequested();
    if (going && delay >= 1) {
        going = co_await engine::WaitSeconds{static_cast<float>(delay) / 1000, token};
    }
    // This wait comes on top of the first: the third request of a trail with isDelay set waits 0.6
    // + 0.3 = 0.9 s. Each wait gives false on cancellation, which skips whatever follows.
    if (going && isDelay) {
        going = co_await engine::WaitSeconds{ConstantValues::SpawnTimeTrain, token};
    }
    if (!going) {
        engine::Log::Warning(std::string(kCanceledWarning) + kCancellationText);
        co_return;
    }
    try {
        // An unknown colour name throws out of SpawnTrain; caught here, it is logged and does not
        // leave the coroutine.
        SpawnTrain(trail);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Train spawn failed: ") + e.what());
    }
}

void TrainHandler::SpawnTrain(engine::SplinePath* trail) {
    Line* line = FindLine(trail);
    // An ordinary case: a line of 3 trains gets 2 requests from the waves and 3 more as its trains
    // become ready, so the last two find the queue empty.
    if (!line || line->trains.empty()) {
        return;
    }
    // Copied, because pop_front destroys the queue's element while the data is still needed below.
    const TrainData data = line->trains.front();
    line->trains.pop_front();
    // Looked up before the pool is asked, so an unknown colour takes no engine out of it.
    const MaterialsData* material = levelConfig_.GetMaterialDataByName(data.MaterialDataName);
    if (!material) {
        throw std::runtime_error("no colour '" + data.MaterialDataName + "' in the palette");
    }
    TrainEngine& engine = trainObjectPool_.GetElement();
    // The pooled engine's own list, emptied when it was last taken back, is filled again.
    std::vector<FreightWagon*> wagons = engine.TakeWagonList();
    wagons.clear();
    // The wagons come before the engine's own Init, which needs the first of them as the one
    // coupled behind the engine.
    FillWagons(engine, trail, data, wagons);
    engine.Object().SetActive(false);
    // Has to read wagons.front() before the list is moved into engine.Init below.
    engine.EngineWagon()->Init(engine, trail, *material, wagons.empty() ? nullptr : wagons.front(),
                               ConstantValues::OffsetWagon);
    auto* publisher = static_cast<IPublisher*>(ServiceContainer::Container().Get<IEventBus>());
    engine.Init(*material, std::move(wagons), ConstantValues::StartPercent, trail, data.CountWagons,
                publisher);
    // Init has put the engine on its trail; its wagons follow now, before the physics step, so
    // no woken copy is met at the pools' container by a train standing near it.
    engine.EngineWagon()->UpdateOffset();
    // A lasting record in spawn order: entries are not removed when a train goes back to the pool,
    // so a reused engine can appear more than once.
    line->spawned.push_back(&engine);
}

std::vector<FreightWagon*> TrainHandler::InstantiateWagons(TrainEngine& trainEngine,
                                                           engine::SplinePath* splineComp,
                                                           const TrainData& trainData) {
    std::vector<FreightWagon*> wagons;
    FillWagons(trainEngine, splineComp, trainData, wagons);
    return wagons;
}

// Expects an empty list, because the second loop initialises everything in it, not just the wagons
// added here.
void TrainHandler::FillWagons(TrainEngine& trainEngine, engine::SplinePath* splineComp,
                              const TrainData& trainData, std::vector<FreightWagon*>& wagons) {
    // Also keeps wagons.back() below from being called on an empty list.
    if (trainData.CountWagons <= 0) {
        return;
    }
    const MaterialsData* material = levelConfig_.GetMaterialDataByName(trainData.MaterialDataName);
    if (!material) {
        throw std::runtime_error("no colour '" + trainData.MaterialDataName + "' in the palette");
    }
    // All wagons are fetched before any is initialised, since each Init takes a pointer to the
    // wagon behind. Three wagons are linked 0 to 1, 1 to 2 and 2 to null, and only wagon 0 uses
    // OffsetFirstWagon.
    for (int i = 0; i < trainData.CountWagons; ++i) {
        wagons.push_back(&wagonObjectPool_.GetElement());
    }
    for (std::size_t i = 0; i < wagons.size(); ++i) {
        FreightWagon* back = i + 1 < wagons.size() ? wagons[i + 1] : nullptr;
        const float offset =
            i == 0 ? ConstantValues::OffsetFirstWagon : ConstantValues::OffsetWagon;
        wagons[i]->Init(trainEngine, splineComp, *material, back, offset);
    }
    FreightWagon& last = *wagons.back();
    LastWagon::AddTo(last.Object());
    // The wagon's Disable clears its end-of-path handlers, so this one never outlives the train.
    last.OnEndPath.Subscribe([](Wagon& wagon) { LastWagon::RemoveFrom(wagon.Object()); });
}

void TrainHandler::ReadyTrain(const TrainReadyForGameplayEvent& e) {
    if (OnReadyGameplay.HasSubscribers()) {
        OnReadyGameplay.Invoke(*map_);
        // Clearing after the call is what makes the event fire for the first ready train only.
        OnReadyGameplay.Clear();
    }
    // From here on the train can be granted a start and is counted when it moves; one still
    // rolling towards the head of its trail is neither.
    activeEngines_.push_back(e.Train);
    // The freed place is filled from the same trail, with the extra delay.
    InstantiateAsyncTrain(e.Train->Follower()->Path(), true);
}

void TrainHandler::OnMoveTrain(const TrainMoveRequestEvent& e) {
    // With a limit of 3, a request is granted at 2 moving trains and refused at 3. A train that is
    // not yet ready, or already taken back, is refused as well.
    if (countTrains_ >= maxCountTrains_ || !Contains(activeEngines_, e.Train)) {
        e.Train->NotCanMoveEffect();
        return;
    }
    InvokeEvent();
    e.Train->Move();
    ServiceContainer::Container().Get<ISoundService>()->PlaySound(SoundType::TrainStart);
    movedTrains_.push_back(e.Train);
    // Comes after Move, because the count is read from the followers' current state.
    UpdateCountTrains();
}

void TrainHandler::InvokeEvent() {
    if (OnMove.HasSubscribers()) {
        OnMove.Invoke(*map_);
    }
    // Runs on every grant, so a subscriber added to OnMove later is called for one grant at most,
    // unless it is in OnMove2 too.
    OnMove = OnMove2;
}

void TrainHandler::UpdateCountTrains() {
    // Counted afresh from the followers instead of stepped up and down, so repeated calls for one
    // event do no harm.
    countTrains_ = static_cast<int>(
        std::count_if(activeEngines_.begin(), activeEngines_.end(),
                      [](const TrainEngine* train) { return train->Follower()->Follow(); }));
    if (OnUpdateCountTrains) {
        OnUpdateCountTrains(countTrains_, maxCountTrains_);
    }
}

void TrainHandler::UpdateCountTrainsOnMove(const TrainMoveRequestEvent&) {
    UpdateCountTrains();
}

void TrainHandler::UpdateCountTrainsOnStop(const TrainStoppedEvent&) {
    UpdateCountTrains();
}

void TrainHandler::ReturnToPoolTrain(const TrainEndPathEvent& e) {
    if (OnReturnToPool.HasSubscribers()) {
        OnReturnToPool.Invoke(*map_);
        OnReturnToPool.Clear();
    }
    TrainEngine& train = *e.Train;
    Erase(movedTrains_, &train);
    // Works on a copy, so the loop does not depend on the train's own list while its wagons are
    // being disabled.
    releasingWagons_.assign(train.Wagons().begin(), train.Wagons().end());
    for (FreightWagon* wagon : releasingWagons_) {
        // Each wagon, and then the engine, is disabled before it is handed back, so the pool
        // receives it already detached from this train.
        wagon->Disable();
        ReturnToPool(wagonObjectPool_, *wagon);
    }
    train.Disable();
    Erase(activeEngines_, &train);
    ReturnToPool(trainObjectPool_, train);
    // The number started as all trains of the paired lists, so it covers queued trains as well as
    // those on the track; going from 1 to 0 means none is left anywhere.
    --trainCountInLevel_;
    if (trainCountInLevel_ < 1) {
        OnGameWin.Invoke();
    }
}

void TrainHandler::StopSpawn() {
    if (trainSpawn_) {
        Runner().StopRoutine(trainSpawn_);
    }
    // The source is never renewed, so later requests, such as those from ReadyTrain, end at their
    // token check.
    tokenSource_.Cancel();
}

void TrainHandler::StopTrains() {
    // Iterates over a copy, so activeEngines_ may change while a train is being stopped.
    for (TrainEngine* train : std::vector<TrainEngine*>(activeEngines_)) {
        train->Stop(true);
    }
}

void TrainHandler::MoveTrains(const std::vector<TrainEngine*>& trains) {
    // Removes the excluded trains from a copy and leaves movedTrains_ as it is: with trains 1, 2
    // and 3 started and 2 passed in, 1 and 3 move. Null entries are skipped.
    std::vector<TrainEngine*> rest = movedTrains_;
    for (const TrainEngine* train : trains) {
        if (train) {
            Erase(rest, train);
        }
    }
    for (TrainEngine* train : rest) {
        train->Move();
    }
}

// The pointer stays valid for the handler's life, because trainsByLine_ grows only in the
// constructor.
TrainHandler::Line* TrainHandler::FindLine(const engine::SplinePath* trail) {
    auto it = std::find_if(trainsByLine_.begin(), trainsByLine_.end(),
                           [trail](const Line& line) { return line.trail == trail; });
    return it == trainsByLine_.end() ? nullptr : &*it;
}

const TrainHandler::Line* TrainHandler::FindLine(const engine::SplinePath* trail) const {
    // The cast is sound because the other overload changes nothing; the result is const again.
    return const_cast<TrainHandler*>(this)->FindLine(trail);
}

const std::deque<TrainData>* TrainHandler::TrainsToSpawn(const engine::SplinePath* trail) const {
    const Line* line = FindLine(trail);
    // Null means the trail has no line here; a line with nothing left to spawn gives an empty
    // queue.
    return line ? &line->trains : nullptr;
}

const std::deque<TrainEngine*>* TrainHandler::SpawnedTrains(const engine::SplinePath* trail) const {
    const Line* line = FindLine(trail);
    return line ? &line->spawned : nullptr;
}

int TrainHandler::SpawnRequestCount(const engine::SplinePath* trail) const {
    std::lock_guard<std::mutex> lock(spawnLock_);
    // Uses find, since operator[] would add an entry for an unknown trail. The number includes
    // requests that were cancelled or found no train.
    auto it = spawningTrainsCount_.find(trail);
    return it == spawningTrainsCount_.end() ? 0 : it->second;
}

}  // namespace game
