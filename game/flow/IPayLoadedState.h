// IPayLoadedState: a state entered with a payload of type TPayload.
#pragma once

#include "game/flow/IBaseState.h"

namespace game {

template <class TPayload>
class IPayLoadedState : public IBaseState {
public:
    virtual void Enter(TPayload payload) = 0;
};

}  // namespace game
