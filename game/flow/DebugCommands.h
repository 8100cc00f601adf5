// DebugCommands: the debug views' commands carried out on the state machine and its gameplay
// state.
#pragma once

#include "game/core/IDebugCommands.h"

namespace game {

class GameplayState;
class StateMachine;

class DebugCommands final : public IDebugCommands {
public:
    // Both live as long as the state machine, which owns this.
    DebugCommands(StateMachine& stateMachine, GameplayState& gameplayState)
        : stateMachine_(stateMachine), gameplayState_(gameplayState) {}

    bool IsDebugBuild() const override;
    bool IsLevelPlaying() const override;
    void PlayStoredLevel() override;
    void CompleteLevel() override;

private:
    StateMachine& stateMachine_;
    GameplayState& gameplayState_;
};

}  // namespace game
