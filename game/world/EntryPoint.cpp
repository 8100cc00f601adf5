// EntryPoint: pools, maps and the building and clearing of levels.
#include "game/world/EntryPoint.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxHandler.h"
#include "game/core/ConstantValues.h"
#include "game/core/EventBus.h"
#include "game/core/LevelParameters.h"
#include "game/core/ServiceContainer.h"
#include "game/level/LevelConfig.h"
#include "game/level/LevelConfigLoader.h"
#include "game/level/LevelRules.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/trains/WaitingPathController.h"
#include "game/world/Map.h"
#include "game/world/MapRules.h"

namespace game {
namespace {

// "Level 3" for the configuration "Level3", else the configuration's own name.
std::string LevelTitle(const LevelConfig& config) {
    const std::string prefix = "Level";
    const std::string& name = config.Name;
    // The size test keeps out a bare "Level", because all_of accepts an empty range and the title
    // would end in a stray space. A name such as "Level3b" fails the digit test and stays as it
    // is.
    const bool numbered = name.size() > prefix.size() && name.starts_with(prefix) &&
                          std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
    return numbered ? prefix + " " + name.substr(prefix.size()) : name;
}

std::string Refusal(const std::string& level, const std::string& file, const std::string& field,
                    const std::string& text) {
    // An empty field drops its part of the message: "Level 3 cannot be played: file: text" instead
    // of "Level 3 cannot be played: file: field: text".
    return level + " cannot be played: " + file + ": " + (field.empty() ? "" : field + ": ") + text;
}

// The first fault of the level's data that would break its play or make it unwinnable, in the
// words of `railbox levels check` (LevelRules), or nothing. The content is counted as the
// level's files give it, as the level loader counts it.
std::optional<std::string> FindBrokenData(const LevelConfig& config) {
    LevelFindings findings;
    LevelRules::Check(config, nullptr, LevelRules::LevelFileOf(config),
                      LevelRules::ConfigFileOf(config), findings);
    // Findings that aren't errors don't stop a level; only the first error is reported, even when
    // several exist.
    const auto fault = std::find_if(findings.begin(), findings.end(),
                                    [](const LevelFinding& f) { return f.IsError(); });
    if (fault == findings.end()) {
        return std::nullopt;
    }
    return Refusal(LevelTitle(config), fault->File, fault->Field, fault->Text);
}

// Every component of type T in use under a pool's container: active copies only.
template <class T>
std::vector<T*> InUse(const engine::PoolData<T>& data, const engine::Scene& scene) {
    // The result is a separate list, so ClearLevel can disable and return the objects while it
    // walks the list, without walking the hierarchy it is changing.
    std::vector<T*> found;
    if (data.container) {
        data.container->Owner().GetComponentsInChildren(found);
    } else {
        // Without a container there is no single parent to search, so the whole scene is searched
        // from its roots.
        for (engine::SceneObject* root : scene.Roots()) {
            root->GetComponentsInChildren(found);
        }
    }
    return found;
}

}  // namespace

EntryPoint::EntryPoint(engine::PoolData<TrainEngine> trainPoolData,
                       engine::PoolData<FreightWagon> wagonPoolData,
                       engine::PoolData<Box> boxPoolData, CoreInitialData coreData)
    : TrainPoolData(std::move(trainPoolData)),
      WagonPoolData(std::move(wagonPoolData)),
      BoxPoolData(std::move(boxPoolData)),
      CoreData(coreData) {}

// Defined here because the header only forward-declares the pools and handlers, and unique_ptr
// needs their complete types to delete them.
EntryPoint::~EntryPoint() = default;

void EntryPoint::OnCreate() {
    MakePools();
}

void EntryPoint::OnDestroy() {
    DropHandlers();
}

void EntryPoint::MakePools() {
    try {
        trainPool_ = std::make_unique<engine::ObjectPool<TrainEngine>>(TrainPoolData);
        wagonPool_ = std::make_unique<engine::ObjectPool<FreightWagon>>(WagonPoolData);
        boxPool_ = std::make_unique<engine::ObjectPool<Box>>(BoxPoolData);
    } catch (const std::exception& e) {
        // All or none: if the third pool throws, the first two are already built and are dropped
        // again. The reason is kept so that Initialize can put it in its refusal.
        trainPool_.reset();
        wagonPool_.reset();
        boxPool_.reset();
        poolError_ = e.what();
        engine::Log::Error("The level entry point has no pools: " + poolError_);
    }
}

game::Map* EntryPoint::Map() const {
    // The raw pointer dangles once the map's object is destroyed elsewhere, so it is handed out
    // only while the handle says the object is alive.
    return mapObject_.Alive() ? map_ : nullptr;
}

game::Map* EntryPoint::NextMap() const {
    return nextMapObject_.Alive() ? nextMap_ : nullptr;
}

void EntryPoint::SetMap(game::Map* map) {
    // Passing the map that is already current must not destroy it, hence the comparison. Passing
    // nullptr destroys the current map and leaves none.
    if (engine::SceneObject* current = mapObject_.Get(); current && map != map_) {
        current->GetScene().Destroy(*current);
    }
    map_ = map;
    mapObject_ = map ? map->Object().Handle() : engine::ObjectHandle{};
}

void EntryPoint::SetNextMap(game::Map* nextMap) {
    if (engine::SceneObject* held = nextMapObject_.Get(); held && nextMap != nextMap_) {
        held->GetScene().Destroy(*held);
    }
    nextMap_ = nextMap;
    nextMapObject_ = nextMap ? nextMap->Object().Handle() : engine::ObjectHandle{};
    // A prefetched map waits inactive beside the one being played; NextLevel switches it on.
    if (nextMap) {
        nextMap->Object().SetActive(false);
    }
}

void EntryPoint::NextLevel() {
    game::Map* next = NextMap();
    if (!next) {
        return;
    }
    // The next-map slot must be emptied before the prefetch below. SetNextMap destroys whatever
    // map is still held there, and that would be the one that has just become current.
    nextMap_ = nullptr;
    nextMapObject_ = {};
    SetMap(next);
    next->Object().SetActive(true);
    // The stored number is already that of the map just entered: after winning level 3 it reads 4,
    // and the map of level 5 is prefetched.
    PrefetchMapOfLevel(LevelParameters::LevelNumber() + 1);
}

void EntryPoint::PrefetchMapOfLevel(int level) {
    // Every level up to the last one has its map prefetched; the level after the last one is
    // level 1 again, whose map is made when it is entered.
    if (level < 1 || level > ConstantValues::MaxLevel ||
        !engine::Platform::Resources().Exists(LevelConfigLoader::ConfigPath(level))) {
        return;
    }
    std::string error;
    if (game::Map* map = InstantiateMapOfLevel(level, &error)) {
        SetNextMap(map);
    } else {
        // A failed prefetch is only a warning, because Initialize builds the map itself when the
        // current one doesn't match the level.
        engine::Log::Warning("No next map prefetched: " + error);
    }
}

game::Map* EntryPoint::InstantiateMap(const std::string& mapName, std::string* error) {
    engine::SceneObject* parent =
        CoreData.GameplayParent ? &CoreData.GameplayParent->Owner() : nullptr;
    // The findings are only a place for MapRules to write to; callers get the error text alone.
    LevelFindings findings;
    return MapRules::Instantiate(mapName, parent, findings, error);
}

game::Map* EntryPoint::InstantiateMapOfLevel(int level, std::string* error) {
    const LevelConfigLoader loader(engine::Platform::Resources());
    LevelFindings findings;
    const std::optional<LevelConfig> config = loader.LoadConfig(level, findings);
    const std::string title = "Level " + std::to_string(level);
    if (!config) {
        // The loader's first error makes the message; if it reported none, a general text naming
        // the configuration file stands in. `error` may be null, and then the caller learns only
        // that there is no map.
        const auto fault = std::find_if(findings.begin(), findings.end(),
                                        [](const LevelFinding& f) { return f.IsError(); });
        if (error) {
            *error = fault == findings.end()
                         ? Refusal(title, LevelConfigLoader::ConfigPath(level) + ".json", "",
                                   "the configuration cannot be read")
                         : Refusal(title, fault->File, fault->Field, fault->Text);
        }
        return nullptr;
    }
    std::string failure;
    game::Map* map = InstantiateMap(config->Map, &failure);
    if (!map && error) {
        *error = title + " has no map: " + failure;
    }
    return map;
}

bool EntryPoint::Initialize(const LevelConfig& levelConfig, std::string* refusal) {
    // Each later step runs only while this is empty, so the first fault found is the one reported,
    // and pools and level data are checked before any map is built.
    std::optional<std::string> fault;
    if (!trainPool_ || !wagonPool_ || !boxPool_) {
        fault = LevelTitle(levelConfig) +
                " cannot be played: the level entry point has no pools: " + poolError_;
    } else {
        fault = FindBrokenData(levelConfig);
    }
    game::Map* map = Map();
    // Restarting a level finds its map already current and reuses it. A new map is built only when
    // there is none or when its template differs from the one the configuration names.
    if (!fault && (!map || map->TemplateName != levelConfig.Map)) {
        std::string failure;
        // The new map is built before SetMap destroys the old one, so a failure here leaves the
        // current map in place.
        map = InstantiateMap(levelConfig.Map, &failure);
        if (map) {
            SetMap(map);
            PrefetchMapOfLevel(LevelParameters::LevelNumber() + 1);
        } else {
            fault = LevelTitle(levelConfig) + " cannot be played: " + failure;
        }
    }
    if (fault) {
        // Handlers of the previous level must not outlive a refusal: with none left, AddListeners,
        // MoveTrains and the other forwarding calls do nothing.
        DropHandlers();
        engine::Log::Error(*fault);
        if (refusal) {
            *refusal = *fault;
        }
        return false;
    }
    IsClear = false;
    // The map may come from an earlier try at the same level, so it is cleared before the new
    // handlers are built on it.
    map->ClearMap();
    // The feeders are wired before the train handler is made, since making that one starts the
    // spawning. In both assignments the new handler is constructed first and the previous one
    // destroyed after it, so the two exist together for a moment.
    boxHandler_ = std::make_unique<BoxHandler>(map->BoxFeeders, levelConfig, *boxPool_);
    // The train handler receives only the subscribing side of the bus. The result is dereferenced
    // without a check, so the bus must be registered before a level is built.
    auto* eventBus = static_cast<ISubscriber*>(ServiceContainer::Container().Get<IEventBus>());
    trainHandler_ = std::make_unique<TrainHandler>(*map, map->StartTrails, levelConfig, *trainPool_,
                                                   *wagonPool_, *eventBus);
    return true;
}

void EntryPoint::DropHandlers() {
    // Released in the reverse of the order in which Initialize builds them.
    trainHandler_.reset();
    boxHandler_.reset();
}

void EntryPoint::AddListeners(Action onGameWin, Action onGameOver,
                              std::function<void(int, int)> onUpdateCountTrains, MapAction onMove,
                              MapAction onReturnToPool, MapAction onMove2,
                              MapAction onReadyGameplay) {
    // Each successful Initialize makes a new train handler with no listeners from here, so this
    // has to be called again after every one. After a refusal there is nothing to wire.
    if (!trainHandler_) {
        return;
    }
    // A callback left empty is not wired.
    const auto wire = [](auto& event, const auto& handler) {
        if (handler) {
            event.Subscribe(handler);
        }
    };
    wire(trainHandler_->OnGameWin, onGameWin);
    wire(trainHandler_->OnGameOver, onGameOver);
    if (game::Map* map = Map(); map && map->WaitingPathController && onGameOver) {
        // Unlike the train handler, the map and its waiting path can survive a restart with the
        // callback still attached. Removing it first keeps one loss from being reported twice.
        map->WaitingPathController->OnGameOver.Unsubscribe(onGameOver);
        map->WaitingPathController->OnGameOver.Subscribe(onGameOver);
    }
    trainHandler_->AddListeners(std::move(onUpdateCountTrains));
    wire(trainHandler_->OnMove, onMove);
    wire(trainHandler_->OnReturnToPool, onReturnToPool);
    wire(trainHandler_->OnMove2, onMove2);
    wire(trainHandler_->OnReadyGameplay, onReadyGameplay);
}

void EntryPoint::ClearLevel() {
    // Needs all three pools, which MakePools guarantees to exist together or not at all. The rest
    // of the method runs either way.
    if (trainPool_ && wagonPool_ && boxPool_) {
        const engine::Scene& scene = GetScene();
        for (TrainEngine* engine : InUse(TrainPoolData, scene)) {
            // Each object is disabled while it is still in use, and only then returned to its
            // pool.
            engine->Disable();
            ReturnToPool(*trainPool_, *engine);
        }
        // A wagon's Disable also takes off its LastWagon marker: a train taken back here never
        // reached the end of its path, where the marker would have gone.
        for (FreightWagon* wagon : InUse(WagonPoolData, scene)) {
            wagon->Disable();
            ReturnToPool(*wagonPool_, *wagon);
        }
        for (Box* box : InUse(BoxPoolData, scene)) {
            box->DisableBox();
            ReturnToPool(*boxPool_, *box);
        }
        // The pools would otherwise hand the copies out in the order they came back, and the
        // trains would run their frames in another order than on a fresh start.
        trainPool_->RestoreOrder();
        wagonPool_->RestoreOrder();
        boxPool_->RestoreOrder();
    }
    if (trainHandler_) {
        // Spawns still waiting would bring the cleared level's trains back.
        trainHandler_->StopSpawn();
        // The handler itself stays until the next Initialize or DropHandlers, so GetTrainHandler
        // still returns it after a clear.
        trainHandler_->Unsubscribe();
    }
    IsClear = true;
}

void EntryPoint::StopTrains() {
    // Before the first level and after a refused one there is no handler, and the call is silently
    // ignored, as in the methods below.
    if (trainHandler_) {
        trainHandler_->StopTrains();
    }
}

void EntryPoint::MoveTrains(const std::vector<TrainEngine*>& trains) {
    if (trainHandler_) {
        trainHandler_->MoveTrains(trains);
    }
}

void EntryPoint::AddMaxCountTruckMoved(int value) {
    if (trainHandler_) {
        trainHandler_->AddMaxCountTruckMoved(value);
    }
}

void EntryPoint::StopLevel() {
    if (trainHandler_) {
        // Unlike ClearLevel, this takes nothing back into the pools, keeps the handler's
        // subscriptions and leaves IsClear as it was.
        trainHandler_->StopSpawn();
    }
}

}  // namespace game
