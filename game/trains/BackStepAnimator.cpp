// BackStepAnimator: the exit gate follows the trains through its trigger volume.
#include "game/trains/BackStepAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/trains/LastWagon.h"
#include "game/trains/TrainEngine.h"

namespace game {

// Keeps the open flag and the two animations in step: an entering engine opens the gate unless it
// is open already, and the marked last wagon closes it on leaving. Each change pauses the opposite
// animation first.
void BackStepAnimator::Open() {
    if (isOpen_) {
        return;
    }
    CloseAnim.Pause();
    OpenAnim.Play();
    isOpen_ = true;
}

void BackStepAnimator::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().GetComponent<TrainEngine>()) {
        Open();
    }
}

void BackStepAnimator::OnTriggerExit(engine::Collider& other) {
    // Wagons without an enabled marker leave the gate open behind them.
    if (isOpen_ && LastWagon::IsOn(other.Object())) {
        OpenAnim.Pause();
        CloseAnim.Play();
        isOpen_ = false;
    }
}

}  // namespace game
