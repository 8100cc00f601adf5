// SoundHandler: the sound setting, stored under "sound_status".
#pragma once

#include "game/services/ISoundHandler.h"
#include "game/services/StoredSetting.h"

namespace game {

class SoundHandler final : public StoredSetting<ISoundHandler> {
public:
    SoundHandler();
};

}  // namespace game
