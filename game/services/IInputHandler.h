// IInputHandler: re-publishes the input panel's pointer signals for any part that wants them; the
// panel raises them.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "game/core/IService.h"

namespace game {

class IInputHandler : public IHandler {
public:
    // Screen positions in pixels.
    engine::Event<engine::Vec2> ONPointerDown;
    engine::Event<engine::Vec2> ONPointerMove;
    engine::Event<engine::Vec2> ONPointerUp;

    // Drops every subscriber of the three events.
    virtual void Reset() = 0;
};

}  // namespace game
