/*
 * Start-up runs inside the constructor: building the machine and entering the bootstrap state both
 * happen before the caller gets its Game.
 */
#include "game/frame/Game.h"

#include "game/frame/BootstrapState.h"
#include "game/frame/HandlerContainer.h"
#include "game/frame/ServiceContainer.h"
#include "game/frame/StateMachine.h"

namespace game {

Game::Game(IRoutineRunner& runner, const InitialData& initialData)
    : stateMachine_(std::make_unique<StateMachine>(
          runner, initialData, ServiceContainer::Container(), HandlerContainer::Container())) {
    stateMachine_->Enter<BootstrapState>();
}

// Defined here because StateMachine is incomplete in the header.
Game::~Game() = default;

}  // namespace game
