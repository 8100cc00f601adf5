// FingerAnimator: the hand's pose loop while it is shown, and its rest while hidden.
#include "game/ui/FingerAnimator.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

engine::RectTransform* HandRect(engine::Image* image) {
    return image ? image->Object().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void FingerAnimator::OnCreate() {
    if (engine::RectTransform* rect = HandRect(FingerImage)) {
        restingPosition_ = rect->AnchoredPosition();
    }
}

// Without a hand image there is nothing to animate, so the component switches itself off.
void FingerAnimator::OnEnable() {
    if (!FingerImage) {
        SetEnabled(false);
        return;
    }
    // Loop waits only inside its pass over the frames, so with an empty list it would spin forever
    // without yielding.
    if (AnimationFrames.empty()) {
        return;
    }
    FingerImage->SetEnabled(true);
    GetScene().Routines().Start(Object(), Loop());
}

// A zero offset puts the hand back at its resting place.
void FingerAnimator::OnDisable() {
    ShowFrame({});
}

engine::Routine FingerAnimator::Loop() {
    // Read once per start, so a new rate counts from the next showing. It must be above 0; 15
    // gives about 0.067 seconds a pose.
    const float frameTime = 1 / AnimationFrameRate;
    for (;;) {
        for (const engine::Vec2 offset : AnimationFrames) {
            ShowFrame(offset);
            co_await engine::WaitSeconds{frameTime};
        }
    }
}

// Offsets count from the resting place, not from the last pose, so they never add up: with rest
// (100, 50), offsets (0, 10) and then (0, 20) give (100, 60) and then (100, 70).
void FingerAnimator::ShowFrame(engine::Vec2 offset) {
    engine::RectTransform* rect = HandRect(FingerImage);
    if (rect && restingPosition_) {
        rect->SetAnchoredPosition(*restingPosition_ + offset);
    }
}

}  // namespace game
