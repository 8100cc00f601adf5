// SoundOption: which clip a sound type plays, by its file name in the folder "Sounds/".
#pragma once

#include <string>

#include "game/services/SoundType.h"

namespace game {

struct SoundOption {
    SoundType Type = SoundType::Click;
    std::string Name;
};

}  // namespace game
