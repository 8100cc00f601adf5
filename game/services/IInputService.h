// IInputService: turns a pointer-down on the input panel into a pick of the level's content.
#pragma once

#include "engine/core/Event.h"
#include "engine/physics/RayHit.h"
#include "game/core/IService.h"

namespace game {

class InputPanel;

class IInputService : public IService {
public:
    // Raised with the nearest content hit of each pointer-down.
    engine::Event<engine::RayHit> ONContentClick;

    // Takes over the panel's pointer-down callback; its move and up callbacks stay as they are.
    // The panel lives on the gameplay view, which is never destroyed.
    virtual void Initialize(InputPanel& inputPanel) = 0;
    // Drops every subscriber of ONContentClick.
    virtual void ClearListeners() = 0;
};

}  // namespace game
