// StopPointNode: marker on a track node's object, a stop point, as in each lane of the waiting
// path: the train stops and waits for a tap.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace game {

class StopPointNode : public engine::SceneBehaviour {};

}  // namespace game
