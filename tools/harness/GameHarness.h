// GameHarness: the real game scene with its level entry point on the virtual clock, for tests,
// benchmarks and authors' scripts. It registers the services the bootstrap state would (event
// bus, a recording sound service, a routine runner that survives scene loads), enters levels the
// way the gameplay state does, taps screen points through the tap rules (trains by colour or by
// trail and index), and records what the level publishes. No SDL and no test framework: frames are
// fixed steps of the runtime.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BasicDevice.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ResourceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/core/EventBus.h"
#include "game/core/FreshRegistries.h"
#include "game/level/LevelConfig.h"
#include "game/level/LevelConfigLoader.h"
#include "game/play/InputService.h"
#include "game/play/TapRules.h"
#include "tools/harness/RecordingSound.h"

namespace game {

class EntryPoint;
class HarnessRunner;
class Map;
class TrainEngine;
class TrainHandler;
class WaitingPathController;

// One thing the level told the harness, stamped with the virtual time.
struct HarnessEvent {
    enum class Kind {
        MoveRequest,   // a train was tapped (TrainMoveRequestEvent)
        Ready,         // a train reached the head of its trail
        Stopped,       // a moving train stopped
        EndPath,       // a train reached the end of its path and went back to the pools
        OpenBackStep,  // an engine opened the exit gate
        Win,           // the last train of the level has gone
        GameOver,      // a train found every waiting place taken
        CountTrains,   // the moving count changed (Count, Max)
    };
    static constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::CountTrains) + 1;
    Kind What;
    double Time = 0;
    const TrainEngine* Train = nullptr;
    int Count = 0;
    int Max = 0;
};

class GameHarness {
public:
    // Reads every asset (scenes, prefabs, palettes, levels and maps) from `assetsRoot`.
    explicit GameHarness(std::filesystem::path assetsRoot);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The game scene, loaded at once; nothing of a level yet.
    EntryPoint& LoadGameScene();
    // Level `level`'s configuration merged with its level file, as the gameplay state reads
    // them, or the refusal.
    LevelConfigLoader::Result Load(int level) const;
    // Loads level `level` as the gameplay state does (configuration merged with its level file)
    // and starts it on the entry point, loading the game scene first if need be. False with the
    // refusal when the data is refused; the events are then unchanged.
    bool Enter(int level, std::string* refusal = nullptr);
    // Starts `config` as level `level` on the entry point, as Enter does after loading.
    bool Start(int level, const LevelConfig& config, std::string* refusal = nullptr);
    // Clears the level and starts it again on the same map, as the restart button does.
    bool Restart(std::string* refusal = nullptr);

    // Frames of the virtual clock.
    void Step();
    void Run(float seconds);
    // Steps until `condition` holds, for at most `seconds` of virtual time; true if it held.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 30);
    double Now() const;

    // The train spawned `index`-th on start trail `trail`, or nullptr if not spawned yet.
    TrainEngine* Train(std::size_t trail, std::size_t index) const;
    // The colour key the level gave the train ("" for a train the harness does not know).
    std::string ColourOf(const TrainEngine& train) const;
    // A train the player could tap now: spawned, not yet gone, standing still and interactive.
    bool IsTappable(const TrainEngine& train) const;
    // The first tappable train of colour `colour`: at a trail head, in trail order, then parked
    // in the waiting path, lowest place first.
    TrainEngine* FindTappable(std::string_view colour) const;
    // A player's tap at a screen point (output pixels): through the level's camera, the pick and
    // the tap rules, as the gameplay state has them; the harness arms no booster.
    void TapAt(engine::Vec2 screenPoint);
    // Taps where the screen shows the train: whatever the pick finds there is tapped, as a
    // player's finger would.
    void Tap(TrainEngine& train);
    // True while the moving limit would grant one more start.
    bool HasRoomToMove() const;
    // Runs until the train is tappable and the moving limit has room, as a patient player
    // waits, then taps it; false if that never happened within `seconds`.
    bool TapWhenReady(std::size_t trail, std::size_t index, float seconds = 30);
    bool TapWhenReady(std::string_view colour, float seconds = 30);
    // Taps a train of `colour` when ready and runs until some train has been served after it.
    bool PlayUntilServed(std::string_view colour, float seconds = 60);

    EntryPoint& Entry() const;
    TrainHandler& Handler() const;
    game::Map& Map() const;
    WaitingPathController& Waiting() const;
    const LevelConfig& Config() const { return config_; }

    const std::vector<HarnessEvent>& Events() const { return events_; }
    int Count(HarnessEvent::Kind kind) const;
    void ClearEvents() {
        events_.clear();
        counts_.fill(0);
    }
    // Warnings and errors the game logged since the harness was made.
    const std::vector<std::string>& Warnings() const { return warnings_; }
    const std::vector<std::string>& Errors() const { return errors_; }

    // What is wrong with a pool that should have every copy back: queued, inactive and at its
    // container. Nothing when the pool is whole.
    template <class T>
    static std::optional<std::string> PoolFault(const engine::ObjectPool<T>& pool);
    // The first fault of the entry point's three pools, or nothing when all are whole.
    std::optional<std::string> PoolsFault() const;

    engine::Runtime& Runtime() { return runtime_; }
    engine::Scene& Scene() { return runtime_.GetScene(); }
    engine::ResourceStore& Resources() { return resources_; }
    EventBus& Bus() { return bus_; }
    RecordingSound& Sound() { return sound_; }

private:
    void Record(HarnessEvent::Kind kind, const TrainEngine* train = nullptr);
    void Subscribe();
    void WireLevel();
    void OnGameWin();
    void OnGameOver();
    void OnUpdateCountTrains(int count, int max);

    // First, so the registries are empty for the run and emptied again after everything else.
    FreshRegistries registries_;
    engine::ResourceStore resources_;
    engine::MemoryPreferenceStore preferences_;
    engine::BasicDevice device_{"harness"};
    // The services outlive the scene, as the game's registered ones do.
    EventBus bus_;
    RecordingSound sound_;
    // The tap's pick and rules, with the default content layers.
    InputService input_{InputData{}};
    TapRules tapRules_{nullptr};
    std::unique_ptr<HarnessRunner> runner_;
    engine::Runtime runtime_;
    EntryPoint* entry_ = nullptr;  // lives in the game scene, which the harness keeps loaded
    LevelConfig config_;
    int level_ = 0;
    // The bus is listened to from the first level started, so a test of the bare entry point
    // sees only the game's own subscribers.
    bool subscribed_ = false;
    std::vector<HarnessEvent> events_;
    // The events of each kind, so that a play asking every frame whether it ended need not
    // read the whole record.
    std::array<int, HarnessEvent::kKinds> counts_{};
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
};

template <class T>
std::optional<std::string> GameHarness::PoolFault(const engine::ObjectPool<T>& pool) {
    if (pool.Count() != pool.Size()) {
        return std::to_string(pool.Count()) + " of " + std::to_string(pool.Size()) +
               " copies queued";
    }
    for (const T* copy : pool.ListOfElements()) {
        const engine::Vec3 at = copy->GetTransform().Position();
        if (copy->Object().ActiveSelf() || (at - pool.Container()->Position()).Length() > 1e-4f) {
            return std::string("a queued copy is active or away from the container");
        }
    }
    return std::nullopt;
}

}  // namespace game
