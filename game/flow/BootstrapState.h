// BootstrapState: the first state. Building it records the install, starts the play-time
// accounting, installs the player's attribute values and placement tables, and fills the two
// registries in their fixed order; entering it starts loading.
#pragma once

#include <memory>
#include <vector>

#include "engine/analytics/UploaderSettings.h"
#include "game/core/IService.h"
#include "game/flow/IState.h"
#include "game/flow/InitialData.h"
#include "game/targeting/GameAttributeSources.h"

namespace game {

class HandlerContainer;
class IRoutineRunner;
class ServiceContainer;
class StateMachine;

class BootstrapState final : public IState {
public:
    // The nominal length of the loading screen handed to the loading state.
    static constexpr float kLoadDuration = 7.0f;

    BootstrapState(StateMachine& stateMachine, IRoutineRunner& runner,
                   const InitialData& initialData, ServiceContainer& serviceContainer,
                   HandlerContainer& handlerContainer);
    ~BootstrapState() override;

    void Enter() override;
    void Exit() override;

private:
    void InitializeAttributeParameters();
    void RegisterServices(const InitialData& initialData, ServiceContainer& services);
    // The two analytics services and the level analytics that reports to them; the outbox's
    // delivery starts with the start-up data's host.
    void RegisterAnalytics(const engine::UploaderSettings& delivery, ServiceContainer& services);
    void RegisterHandlers(HandlerContainer& handlers);

    StateMachine& stateMachine_;
    IRoutineRunner& routineRunner_;
    // The services made here live as long as the state, i.e. the whole run.
    std::vector<std::unique_ptr<IService>> ownedServices_;
    std::vector<std::unique_ptr<IHandler>> ownedHandlers_;
    // Installed for the condition engine and the debug panel while the state lives; they find
    // the services in the registry as they are read.
    GameAttributeSources attributeSources_;
};

}  // namespace game
