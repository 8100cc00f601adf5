// InputHandler: the relay the bootstrap state registers; the input service listens to its
// pointer-downs.
#pragma once

#include "game/services/IInputHandler.h"

namespace game {

class InputHandler final : public IInputHandler {
public:
    void Reset() override;
};

}  // namespace game
