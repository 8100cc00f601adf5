// SoundData: the option lookup by sound type.
#include "game/services/SoundData.h"

#include <algorithm>

namespace game {

const SoundOption* SoundData::GetSound(SoundType type) const {
    const auto found =
        std::find_if(Sounds.begin(), Sounds.end(),
                     [type](const SoundOption& option) { return option.Type == type; });
    return found == Sounds.end() ? nullptr : &*found;
}

}  // namespace game
