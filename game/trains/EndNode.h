// EndNode: marker on a track node's object, the exit decision point: a full train goes on to the
// exit, a train with free wagons stays on its path.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace game {

class EndNode : public engine::SceneBehaviour {};

}  // namespace game
