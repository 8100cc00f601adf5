// EndNodePath: marker on a track node's object, the end of the path: the train is served and
// removed.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace game {

class EndNodePath : public engine::SceneBehaviour {};

}  // namespace game
