// InputHandler: the relay the bootstrap state registers; nothing in the game listens to it yet.
#pragma once

#include "game/services/IInputHandler.h"

namespace game {

class InputHandler final : public IInputHandler {
public:
    // The handler lives in the registry for the whole run, so it outlives every panel.
    void SubscribePanel(InputPanel& panel) override;
    void Reset() override;
};

}  // namespace game
