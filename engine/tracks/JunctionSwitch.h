// JunctionSwitch: the bridges of a track node; the train engine decides which one it takes.
#pragma once

#include <vector>

#include "engine/core/SceneBehaviour.h"
#include "engine/tracks/Bridge.h"

namespace engine {

class JunctionSwitch : public SceneBehaviour {
public:
    std::vector<Bridge> bridges;
};

}  // namespace engine
