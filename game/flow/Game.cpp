/*
 * Starts the game from its constructor, which connects the state machine to the shared registries
 * and enters the first state.
 */
#include "game/flow/Game.h"

#include "game/core/HandlerContainer.h"
#include "game/core/ServiceContainer.h"
#include "game/flow/BootstrapState.h"
#include "game/flow/StateMachine.h"

namespace game {

Game::Game(IRoutineRunner& runner, const InitialData& initialData)
    : stateMachine_(std::make_unique<StateMachine>(
          runner, initialData, ServiceContainer::Container(), HandlerContainer::Container())) {
    stateMachine_->Enter<BootstrapState>();
}

// Defaulted here, where StateMachine is a complete type, because the unique_ptr needs that to
// delete it.
Game::~Game() = default;

}  // namespace game
