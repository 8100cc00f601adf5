// SoundHandler: the stored setting under the sound key.
#include "game/services/SoundHandler.h"

#include "game/core/ConstantKeys.h"

namespace game {

SoundHandler::SoundHandler() : StoredSetting(ConstantKeys::SoundStatusKey) {}

}  // namespace game
