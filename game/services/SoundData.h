// SoundData: the start-up record of the sound service: where sound sources are made, from which
// template, and the clip of each sound type.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "game/services/SoundOption.h"

namespace game {

struct SoundData {
    // Sound sources are made under it; without it (or once it is gone) at the scene's top.
    engine::ObjectHandle Parent;
    // Resource path of the template carrying a SoundSource, e.g. "Prefabs/SoundSource".
    std::string SourceTemplate;
    std::vector<SoundOption> Sounds;

    // The first option of the type, or nullptr.
    const SoundOption* GetSound(SoundType type) const;
};

}  // namespace game
