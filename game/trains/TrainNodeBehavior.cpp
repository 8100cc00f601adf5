// TrainNodeBehavior: the marker rules of the track nodes.
#include "game/trains/TrainNodeBehavior.h"

#include "engine/core/SceneObject.h"
#include "engine/tracks/TrackNode.h"
#include "game/core/ServiceContainer.h"
#include "game/services/ISoundService.h"
#include "game/trains/EndNode.h"
#include "game/trains/EndNodePath.h"
#include "game/trains/StartStopNode.h"
#include "game/trains/StopPointNode.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainLifecycleManager.h"

namespace game {

void TrainNodeBehavior::Setup(TrainEngine* engine, engine::PathFollower* follower,
                              std::function<void()> onReadyGameplay,
                              std::function<void()> onOpenBackStepForExit,
                              std::function<void()> onStopNode) {
    engine_ = engine;
    follower_ = follower;
    onReadyGameplay_ = std::move(onReadyGameplay);
    onOpenBackStepForExit_ = std::move(onOpenBackStepForExit);
    onStopNode_ = std::move(onStopNode);
}

// The markers are tested in a fixed order, and only the end of the path returns at once. The stop
// and ready markers fall through, so one node may carry several and each takes effect.
bool TrainNodeBehavior::ProcessNode(engine::TrackNode& node) {
    if (!engine_ || !follower_) {
        return true;
    }
    const engine::SceneObject& object = node.Object();
    if (object.GetComponent<EndNodePath>()) {
        // The train is stopped before its end of path is announced. Passing false makes this a
        // reported stop, unlike the silent Stop(true) at the ready point.
        engine_->Stop(false);
        engine_->InvokeOnEndPath();
        ServiceContainer::Container().Get<ISoundService>()->PlaySound(SoundType::TrainFinish);
        return false;
    }
    if (object.GetComponent<StopPointNode>()) {
        engine_->Stop(false);
        if (onStopNode_) {
            onStopNode_();
        }
    }
    if (object.GetComponent<StartStopNode>()) {
        if (onReadyGameplay_) {
            onReadyGameplay_();
        }
        engine_->Stop(true);
    }
    // Without the exit marker nothing forbids the switch.
    if (!object.GetComponent<EndNode>()) {
        return true;
    }
    engine_->SetBonusType(BonusType::Normal);
    // Slots count as given before their boxes are loaded. With 4 wagons and 3 slots given, 1 is
    // left and the train stays on its path; at 0 the exit callback runs and the switch may be
    // taken.
    if (engine_->LifecycleManager()->SlotsNotYetGiven() > 0) {
        return false;
    }
    if (onOpenBackStepForExit_) {
        onOpenBackStepForExit_();
    }
    return true;
}

}  // namespace game
