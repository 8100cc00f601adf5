// EntryPoint: the level entry point of the game scene. It owns the three object pools (engines,
// freight wagons, boxes) for the whole run, holds the map being played and, prefetched and
// hidden, the next level's map, and builds the per-level train and box handlers that run a
// level on its map.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/PoolData.h"
#include "engine/core/SceneBehaviour.h"
#include "game/world/CoreInitialData.h"

namespace engine {
template <class T>
class ObjectPool;
}

namespace game {

class Box;
class BoxHandler;
class FreightWagon;
class LevelConfig;
class Map;
class TrainEngine;
class TrainHandler;

class EntryPoint : public engine::SceneBehaviour {
public:
    using Action = engine::Delegate<void()>;
    using MapAction = engine::Delegate<void(game::Map&)>;

    // The pools are made from their settings when the object is created.
    EntryPoint(engine::PoolData<TrainEngine> trainPoolData,
               engine::PoolData<FreightWagon> wagonPoolData, engine::PoolData<Box> boxPoolData,
               CoreInitialData coreData);
    ~EntryPoint() override;

    engine::PoolData<TrainEngine> TrainPoolData;
    engine::PoolData<FreightWagon> WagonPoolData;
    engine::PoolData<Box> BoxPoolData;
    CoreInitialData CoreData;
    // True after ClearLevel, false after a level was built.
    bool IsClear = false;

    // The map being played, and the prefetched one; nullptr when there is none (or its object
    // was destroyed).
    game::Map* Map() const;
    game::Map* NextMap() const;
    // The current level's handlers; nullptr before the first level and after a refused one.
    TrainHandler* GetTrainHandler() const { return trainHandler_.get(); }
    BoxHandler* GetBoxHandler() const { return boxHandler_.get(); }
    // The pools; they exist once the object was created and its prefabs could be built.
    engine::ObjectPool<TrainEngine>* TrainPool() const { return trainPool_.get(); }
    engine::ObjectPool<FreightWagon>* WagonPool() const { return wagonPool_.get(); }
    engine::ObjectPool<Box>* BoxPool() const { return boxPool_.get(); }
    // Why the pools could not be made; empty when they were.
    const std::string& PoolError() const { return poolError_; }

    // Destroys the current map's object, if any; `map` (on an object under GameplayParent)
    // becomes the current map.
    void SetMap(game::Map* map);
    // Destroys the held next map, if any; `nextMap` becomes it, its object inactive.
    void SetNextMap(game::Map* nextMap);
    // After a win, with the stored level number already raised: the prefetched map becomes the
    // current one and the map of the level after it is prefetched, as long as that level exists.
    // With no prefetched map nothing changes.
    void NextLevel();

    // An instance of the map template named `mapName` under GameplayParent, active; nullptr
    // with `error` naming the map file, the object and the field when it cannot be built or
    // breaks a rule of a playable map (MapRules).
    game::Map* InstantiateMap(const std::string& mapName, std::string* error);
    // The same for the map that level N's configuration names; nullptr with `error` naming the
    // level, the file and the field.
    game::Map* InstantiateMapOfLevel(int level, std::string* error);

    // Builds the level on its map: the map of the configuration is made current first when it
    // is not (and then the next level's map is prefetched); the map is cleared, the box handler
    // wires its feeders and the train handler starts spawning. Broken data (no pools, content
    // that breaks LevelRules: no palette, a colour the palette lacks, a train with fewer than
    // one wagon, fewer boxes of a colour than its trains' wagons; a map that cannot be built)
    // refuses the level: false, with `refusal` naming the level, the file and the field, the
    // previous handlers dropped, nothing built and nothing stored.
    bool Initialize(const LevelConfig& levelConfig, std::string* refusal = nullptr);
    // Wires the gameplay state's callbacks to the level; the loss callback is held once by the
    // map's waiting path however often the level is restarted on the same map.
    void AddListeners(Action onGameWin, Action onGameOver,
                      std::function<void(int, int)> onUpdateCountTrains, MapAction onMove,
                      MapAction onReturnToPool, MapAction onMove2, MapAction onReadyGameplay);
    // Takes every train, wagon and box in use back into the pools (their LastWagon markers
    // removed), stops the level's spawning and drops the train handler's subscriptions.
    void ClearLevel();
    void StopTrains();
    void MoveTrains(const std::vector<TrainEngine*>& trains);
    void AddMaxCountTruckMoved(int value);
    // Stops the level's spawning.
    void StopLevel();

    void OnCreate() override;
    // The level's handlers go with the object, while the services they use still exist.
    void OnDestroy() override;

private:
    void MakePools();
    // The next level's map, unless the held one is already built from that level's template.
    void PrefetchMapOfLevel(int level);
    void DropHandlers();

    std::unique_ptr<engine::ObjectPool<TrainEngine>> trainPool_;
    std::unique_ptr<engine::ObjectPool<FreightWagon>> wagonPool_;
    std::unique_ptr<engine::ObjectPool<Box>> boxPool_;
    std::string poolError_;
    std::unique_ptr<BoxHandler> boxHandler_;
    std::unique_ptr<TrainHandler> trainHandler_;
    game::Map* map_ = nullptr;  // valid while mapObject_ is alive
    engine::ObjectHandle mapObject_;
    game::Map* nextMap_ = nullptr;  // valid while nextMapObject_ is alive
    engine::ObjectHandle nextMapObject_;
};

}  // namespace game
