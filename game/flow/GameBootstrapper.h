// GameBootstrapper: the component of the first scene that applies the device settings,
// builds the Game and lives for the whole run as the owner of every step routine.
#pragma once

#include <memory>

#include "engine/core/SceneBehaviour.h"
#include "game/core/IRoutineRunner.h"
#include "game/flow/InitialData.h"

namespace game {

class Game;

class GameBootstrapper final : public engine::SceneBehaviour, public IRoutineRunner {
public:
    GameBootstrapper(bool isDebug, InitialData initialData);
    ~GameBootstrapper() override;

    // The debug flag of the running bootstrapper; false when none runs.
    static bool IsDebug();
    static GameBootstrapper* Instance() { return instance_; }

    engine::RoutineHandle StartRoutine(engine::Routine routine) override;
    void StopRoutine(engine::RoutineHandle handle) override;

    Game& GetGame() const { return *game_; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static constexpr int kTargetFrameRate = 60;

    void ApplyDeviceSettings();

    bool isDebug_;
    InitialData initialData_;
    std::unique_ptr<Game> game_;
    static inline GameBootstrapper* instance_ = nullptr;
};

}  // namespace game
