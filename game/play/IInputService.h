// IInputService: turns a pointer-down on the input panel, relayed by the input handler, into a
// pick of the level's content.
#pragma once

#include "engine/core/Event.h"
#include "engine/physics/RayHit.h"
#include "game/core/IService.h"

namespace game {

class IInputHandler;

class IInputService : public IService {
public:
    // Raised with the nearest content hit of each pointer-down.
    engine::Event<engine::RayHit> ONContentClick;

    // Listens to the handler's pointer-downs, once however often it is called. The handler lives
    // in its registry for the whole run.
    virtual void Initialize(IInputHandler& inputHandler) = 0;
    // Drops every subscriber of ONContentClick.
    virtual void ClearListeners() = 0;
};

}  // namespace game
