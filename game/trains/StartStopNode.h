// StartStopNode: marker on a track node's object, the ready point at the head of a start trail: a
// train that reaches it becomes active and waits for a tap.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace game {

class StartStopNode : public engine::SceneBehaviour {};

}  // namespace game
