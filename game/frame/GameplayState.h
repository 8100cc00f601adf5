// GameplayState: runs one level from loading to its end. The level itself joins as the
// trains, boxes and gameplay screen land; until then the state only marks itself active.
#pragma once

#include "game/frame/IState.h"

namespace game {

class GameplayState final : public IState {
public:
    void Enter() override;
    void Exit() override;
};

}  // namespace game
