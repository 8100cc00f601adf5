// ISoundService: plays the sound of a moment of the game.
#pragma once

#include "game/core/IService.h"
#include "game/services/SoundType.h"

namespace game {

class ISoundService : public IService {
public:
    virtual void PlaySound(SoundType type) = 0;
};

}  // namespace game
