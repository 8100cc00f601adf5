// IState: a state entered without a payload.
#pragma once

#include "game/flow/IBaseState.h"

namespace game {

class IState : public IBaseState {
public:
    virtual void Enter() = 0;
};

}  // namespace game
