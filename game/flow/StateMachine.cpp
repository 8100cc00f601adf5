/*
 * Builds the state table once, in dependency order, then the debug commands that act on it. The
 * constructor itself enters no state.
 */
#include "game/flow/StateMachine.h"

#include "game/core/EventBus.h"
#include "game/core/ServiceContainer.h"
#include "game/flow/BootstrapState.h"
#include "game/flow/DebugCommands.h"
#include "game/flow/GameLoadState.h"
#include "game/flow/GameplayState.h"
#include "game/flow/MenuState.h"
#include "game/flow/WinState.h"
#include "game/play/IBusterService.h"
#include "game/services/ISoundService.h"
#include "game/ui/DebugView.h"
#include "game/ui/IViewContainer.h"

namespace game {

StateMachine::StateMachine(IRoutineRunner& runner, const InitialData& initialData,
                           ServiceContainer& serviceContainer, HandlerContainer& handlerContainer) {
    // Order matters: building the bootstrap state fills the registries the others read.
    AddState<BootstrapState>(*this, runner, initialData, serviceContainer, handlerContainer);
    AddState<GameLoadState>(*this);
    AddState<MenuState>(*this);
    // The services are taken out of the container and bound as references here, so they must be
    // registered before this line.
    AddState<GameplayState>(*this, *serviceContainer.Get<ISoundService>(),
                            *serviceContainer.Get<IBusterService>(),
                            *serviceContainer.Get<IEventBus>());
    AddState<WinState>(*this, *serviceContainer.Get<ISoundService>());
    // Must follow the gameplay state's AddState: GetState throws for a class not yet in the table.
    debugCommands_ = std::make_unique<DebugCommands>(*this, GetState<GameplayState>());
    serviceContainer.Get<IViewContainer>()->GetView<DebugView>(true).Initialize(*debugCommands_);
}

// Defined here because the header only forward-declares DebugCommands, and the unique_ptr needs
// the complete type to delete it.
StateMachine::~StateMachine() = default;

IDebugCommands& StateMachine::GetDebugCommands() const {
    return *debugCommands_;
}

}  // namespace game
