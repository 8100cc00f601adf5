// TrainHandler: the trains of one level: it spawns them onto their start trails (two opening
// waves, then one more each time a train reaches the head of its trail), grants or refuses the
// player's start requests under the level's limit of moving trains, takes back the trains that
// reached the end of their path and declares the level won when the last one has gone.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "game/level/LevelConfig.h"
#include "game/level/TrainData.h"

namespace engine {
class SplinePath;
}

namespace game {

class FreightWagon;
class ISubscriber;
class Map;
class TrainEngine;
class Wagon;
struct TrainEndPathEvent;
struct TrainMoveRequestEvent;
struct TrainReadyForGameplayEvent;
struct TrainStoppedEvent;

class TrainHandler {
public:
    // The limit of moving trains before the level's own is set.
    static constexpr int kDefaultMaxCountTrains = 3;
    // The warning of a spawn request that was cancelled while it waited.
    static constexpr const char* kCanceledWarning = "[Task canceled] Exit spawn ";
    static constexpr const char* kCancellationText = "A task was canceled.";

    // Keeps the configuration and the pools, spawns on the map's start trails (one a train line),
    // starts the opening waves through the registry's IRoutineRunner and subscribes to the bus.
    // The map is only handed on to the tutorial's listeners. The map, its trails, the pools and
    // the bus must outlive the handler; every TrainData is expected to have at least one wagon
    // (the entry point refuses a level that has not).
    TrainHandler(Map& map, std::span<engine::SplinePath* const> startTrails,
                 const LevelConfig& config, engine::ObjectPool<TrainEngine>& trainObjectPool,
                 engine::ObjectPool<FreightWagon>& wagonObjectPool, ISubscriber& eventBus);
    // Stops the opening waves and every spawn request still pending, and drops the subscriptions.
    ~TrainHandler();
    TrainHandler(const TrainHandler&) = delete;
    TrainHandler& operator=(const TrainHandler&) = delete;

    // Raised when the last train of the level has been removed.
    engine::Event<> OnGameWin;
    // Held for the level's loss callback; the handler never raises it (a level is lost on its
    // waiting path).
    engine::Event<> OnGameOver;
    // Raised on a granted start request; after the first one it holds OnMove2's subscribers.
    engine::Event<Map&> OnMove;
    // Raised once, when the first train of the level is removed.
    engine::Event<Map&> OnReturnToPool;
    engine::Event<Map&> OnMove2;
    // Raised once, when the first train reaches the head of its trail.
    engine::Event<Map&> OnReadyGameplay;
    // Told the moving count and the limit.
    std::function<void(int count, int max)> OnUpdateCountTrains;

    // Replaces OnUpdateCountTrains and tells it the count and the limit at once.
    void AddListeners(std::function<void(int, int)> onUpdateCountTrains);
    void AddMaxCountTruckMoved(int value);
    // The train's wagons from the pool, linked front to back behind `trainEngine`; the last one
    // carries the LastWagon marker until the train's path ends. Nothing for fewer than 1 wagon.
    std::vector<FreightWagon*> InstantiateWagons(TrainEngine& trainEngine,
                                                 engine::SplinePath* splineComp,
                                                 const TrainData& trainData);
    // One spawn request for the trail: the k-th request of a trail waits k x 0.3 s, and
    // `isDelay` adds 0.3 s; then the trail's next train, if any, is built and starts rolling.
    engine::RoutineHandle InstantiateAsyncTrain(engine::SplinePath* splineComputer, bool isDelay);
    // Recounts the moving trains and reports them.
    void UpdateCountTrains();
    // Cancels the opening waves and every pending spawn request for good.
    void StopSpawn();
    // Stops every active train without reporting it.
    void StopTrains();
    // Starts again every started, not yet removed train that is not in `trains`.
    void MoveTrains(const std::vector<TrainEngine*>& trains);
    // Drops the five bus subscriptions; harmless when done twice.
    void Unsubscribe();

    // What the handler knows, for the level's screens and tests.
    int CountTrains() const { return countTrains_; }
    int MaxCountTrains() const { return maxCountTrains_; }
    int TrainCountInLevel() const { return trainCountInLevel_; }
    const std::vector<TrainEngine*>& ActiveEngines() const { return activeEngines_; }
    const std::vector<TrainEngine*>& MovedTrains() const { return movedTrains_; }
    // The trains still to spawn on a trail, and every engine spawned there, in order.
    const std::deque<TrainData>* TrainsToSpawn(const engine::SplinePath* trail) const;
    const std::deque<TrainEngine*>* SpawnedTrains(const engine::SplinePath* trail) const;
    // Spawn requests made so far for the trail.
    int SpawnRequestCount(const engine::SplinePath* trail) const;

private:
    struct Line {
        engine::SplinePath* trail = nullptr;
        std::deque<TrainData> trains;
        std::deque<TrainEngine*> spawned;
    };

    engine::Routine SpawnTrains();
    engine::Routine SpawnRequest(engine::SplinePath* trail, bool isDelay);
    void SpawnTrain(engine::SplinePath* trail);
    // InstantiateWagons into the empty list `wagons`, whose storage the caller keeps.
    void FillWagons(TrainEngine& trainEngine, engine::SplinePath* splineComp,
                    const TrainData& trainData, std::vector<FreightWagon*>& wagons);
    // Room for what the level's trains fill during play, so spawning and serving them does not
    // grow the lists.
    void ReserveForLevel(std::size_t lines);
    Line* FindLine(const engine::SplinePath* trail);
    const Line* FindLine(const engine::SplinePath* trail) const;
    void InvokeEvent();

    void ReadyTrain(const TrainReadyForGameplayEvent& e);
    void OnMoveTrain(const TrainMoveRequestEvent& e);
    void ReturnToPoolTrain(const TrainEndPathEvent& e);
    void UpdateCountTrainsOnMove(const TrainMoveRequestEvent& e);
    void UpdateCountTrainsOnStop(const TrainStoppedEvent& e);

    engine::ObjectPool<TrainEngine>& trainObjectPool_;
    engine::ObjectPool<FreightWagon>& wagonObjectPool_;
    // In the order of the map's start trails.
    std::vector<Line> trainsByLine_;
    std::vector<TrainEngine*> activeEngines_;
    std::vector<TrainEngine*> movedTrains_;
    // The wagons of a train being taken back, apart from the train's own list.
    std::vector<FreightWagon*> releasingWagons_;
    LevelConfig levelConfig_;
    // Handed to the tutorial's listeners, never read here.
    Map* map_;
    int trainCountInLevel_ = 0;
    int maxCountTrains_ = kDefaultMaxCountTrains;
    int countTrains_ = 0;
    engine::RoutineHandle trainSpawn_;
    engine::CancellationSource tokenSource_;
    engine::CancellationToken cancelToken_;
    mutable std::mutex spawnLock_;
    std::map<const engine::SplinePath*, int> spawningTrainsCount_;
    // Every routine started through the runner, so none outlives the handler.
    std::vector<engine::RoutineHandle> routines_;
    ISubscriber* eventBus_;
    bool subscribed_ = false;
};

}  // namespace game
