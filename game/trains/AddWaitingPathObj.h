// AddWaitingPathObj: the map's extra waiting place that the player may buy with a rewarded
// video: its tappable object with the video sign, the extra lane's track and the lane's dashed
// outline.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"
#include "engine/fx/TrackLook.h"

namespace engine {
class SceneObject;
class SplinePath;
}  // namespace engine

namespace game {

class WaitingPathController;

class AddWaitingPathObj : public engine::SceneBehaviour {
public:
    // The sign's size in ground units, across and along the object.
    static constexpr engine::Vec2 kVideoSignSize{1.0f, 0.75f};

    // Puts the video sign on this object, so the place shows what it is bought with while it
    // is offered, whatever the map draws under it.
    void PutVideoSign();
    // All parts belong to the same map.
    void SetParts(WaitingPathController* controller, engine::SceneObject* backHidden,
                  engine::SceneObject* backDashed);
    engine::SceneObject* BackHidden() const { return backHidden_.Get(); }
    engine::SceneObject* BackDashed() const { return backDashed_.Get(); }

    // The place was bought: one more place, the lane shown, this object gone for the level.
    void ActivateWaitingPath();
    // From level 3 on the place is offered again; levels 1 and 2 keep their authored look.
    void DeactivateWaitingPath();
    // The extra lane's track: on the lanes' entry node bridge k leads into lane k, so it is the
    // path that the bridge of the first place beyond the base ones leads to; nullptr when the
    // map has no such bridge.
    engine::SplinePath* ExtraLane() const;

private:
    // The extra lane is drawn laid once bought and dashed while offered.
    void ShowLane(engine::TrackLook::Style style);

    WaitingPathController* waitingPathController_ = nullptr;
    engine::ObjectHandle backHidden_;
    engine::ObjectHandle backDashed_;
};

}  // namespace game
