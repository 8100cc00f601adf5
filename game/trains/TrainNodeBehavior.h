// TrainNodeBehavior: what a train does at the track nodes it passes, told by the markers on
// the node's object: end of path, stop point, ready point and exit decision.
#pragma once

#include <functional>

#include "engine/core/SceneBehaviour.h"

namespace engine {
class PathFollower;
class TrackNode;
}  // namespace engine

namespace game {

class TrainEngine;

class TrainNodeBehavior : public engine::SceneBehaviour {
public:
    // Replaces any earlier setup; the engine and follower share this behaviour's object.
    void Setup(TrainEngine* engine, engine::PathFollower* follower,
               std::function<void()> onReadyGameplay, std::function<void()> onOpenBackStepForExit,
               std::function<void()> onStopNode);
    // True when the train may take the node's junction switch, false when it stays on its path.
    bool ProcessNode(engine::TrackNode& node);

private:
    TrainEngine* engine_ = nullptr;
    engine::PathFollower* follower_ = nullptr;
    std::function<void()> onReadyGameplay_;
    std::function<void()> onOpenBackStepForExit_;
    std::function<void()> onStopNode_;
};

}  // namespace game
