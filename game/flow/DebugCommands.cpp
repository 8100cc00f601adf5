/*
 * Forwards to the state machine, the gameplay state and the bootstrapper's debug flag without
 * keeping a result; CompleteLevel leaves it to the gameplay state to ignore a call while no level
 * is in play.
 */
#include "game/flow/DebugCommands.h"

#include "game/flow/GameBootstrapper.h"
#include "game/flow/GameplayState.h"
#include "game/flow/StateMachine.h"

namespace game {

bool DebugCommands::IsDebugBuild() const {
    return GameBootstrapper::IsDebug();
}

bool DebugCommands::IsLevelPlaying() const {
    return gameplayState_.IsActive();
}

void DebugCommands::PlayStoredLevel() {
    stateMachine_.Enter<GameplayState>();
}

void DebugCommands::CompleteLevel() {
    gameplayState_.CompleteLevel();
}

}  // namespace game
