// QuorviFingerAnimator: the hand at the mouse each frame, and its press and release animations
// as step routines on game time.
#include "game/ui/QuorviFingerAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mouse.h"
#include "engine/ui/RectTransform.h"

namespace game {

void QuorviFingerAnimator::OnCreate() {
    if (!FingerImage) {
        engine::Log::Error(kNoFingerImageError);
        // Update uses the image without a check, so it must not run when there is none.
        SetEnabled(false);
        return;
    }
    canvasRect_ = Object().GetComponent<engine::RectTransform>();
    fingerRect_ = FingerImage->Object().GetComponent<engine::RectTransform>();
    // Copied once: {1, 0.9, 0.8} becomes {0.8, 0.9, 1}. Later changes to PressFrames do not reach
    // the release.
    unPressFrames_.assign(PressFrames.rbegin(), PressFrames.rend());
    if (!PressFrames.empty()) {
        ShowFrame(PressFrames.front());
    }
    FingerImage->SetEnabled(true);
}

void QuorviFingerAnimator::Update() {
    const engine::Mouse& mouse = engine::Platform::GetMouse();
    if (mouse.Present()) {
        FingerImage->SetEnabled(true);
        FollowMouse(mouse);
    } else {
        FingerImage->SetEnabled(false);
    }
    if (mouse.WentDown()) {
        // Set before the animation starts, because PlayFrames reads it to decide whether the hand
        // goes back to rest.
        isPressed_ = true;
        StartAnimation(PressFrames);
    } else if (mouse.WentUp()) {
        isPressed_ = false;
        StartAnimation(unPressFrames_);
    }
}

void QuorviFingerAnimator::FollowMouse(const engine::Mouse& mouse) {
    // Either rectangle can be missing if its object has no such component; the hand then stays in
    // place but still animates.
    if (!canvasRect_ || !fingerRect_) {
        return;
    }
    // The anchored position is the hand's pivot from its anchor point in the canvas's rectangle.
    const engine::RectF area = canvasRect_->Rect();
    const engine::Vec2 anchorMin = fingerRect_->AnchorMin();
    const engine::Vec2 anchorSpan = fingerRect_->AnchorMax() - anchorMin;
    const engine::Vec2 pivot = fingerRect_->Pivot();
    // When the anchors span a range, the pivot picks the point within it. In an 800 by 600 area at
    // the origin with both anchors at 0.5, the point is (400, 300), so a mouse at (500, 250) gives
    // the position (100, -50).
    const engine::Vec2 anchorPoint{area.x + area.w * (anchorMin.x + anchorSpan.x * pivot.x),
                                   area.y + area.h * (anchorMin.y + anchorSpan.y * pivot.y)};
    fingerRect_->SetAnchoredPosition(mouse.Position() - anchorPoint);
}

void QuorviFingerAnimator::StartAnimation(const std::vector<float>& frames) {
    engine::RoutineScheduler& routines = GetScene().Routines();
    // Stops every routine on this object, not just the hand's, so a routine another component runs
    // on it would end as well. Without it, a quick release would leave press and release both
    // setting the scale.
    routines.StopAllOn(Object());
    routines.Start(Object(), PlayFrames(frames));
}

// The routine holds a reference to the list across its waits, so the list must outlive it and stay
// unchanged meanwhile. Both callers pass member vectors; a temporary would dangle after the first
// wait.
engine::Routine QuorviFingerAnimator::PlayFrames(const std::vector<float>& frames) {
    // At 15 frames a second each scale stays for about 0.067 s, so three frames take 0.2 s. The
    // rate is read once per animation and must be above 0.
    const float frameTime = 1 / AnimationFrameRate;
    for (const float scale : frames) {
        ShowFrame(scale);
        co_await engine::WaitSeconds{frameTime};
    }
    // At rest the hand shows the press's first frame.
    if (!frames.empty() && !isPressed_ && !PressFrames.empty()) {
        ShowFrame(PressFrames.front());
    }
}

void QuorviFingerAnimator::ShowFrame(float scale) {
    // Replaces the hand's scale on all axes, so a size authored on its transform is not kept.
    FingerImage->GetTransform().SetLocalScale(engine::Vec3::One() * scale);
}

}  // namespace game
