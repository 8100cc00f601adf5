// Game: builds the state machine over the two registries and enters the bootstrap state.
#pragma once

#include <memory>

#include "game/flow/InitialData.h"

namespace game {

class IRoutineRunner;
class StateMachine;

class Game {
public:
    Game(IRoutineRunner& runner, const InitialData& initialData);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    StateMachine& GetStateMachine() const { return *stateMachine_; }

private:
    std::unique_ptr<StateMachine> stateMachine_;
};

}  // namespace game
