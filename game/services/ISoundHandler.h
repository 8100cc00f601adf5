// ISoundHandler: the sound setting; the sound sources listen to it.
#pragma once

#include "game/services/ISettings.h"

namespace game {

class ISoundHandler : public ISettings {};

}  // namespace game
