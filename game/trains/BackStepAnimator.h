// BackStepAnimator: the exit gate: opens when an engine enters its trigger volume and closes
// when the last wagon of a train leaves it.
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "game/trains/AnimationSlot.h"

namespace game {

class BackStepAnimator : public engine::SceneBehaviour {
public:
    AnimationSlot OpenAnim;
    AnimationSlot CloseAnim;

    bool IsOpen() const { return isOpen_; }
    void Open();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool isOpen_ = false;
};

}  // namespace game
