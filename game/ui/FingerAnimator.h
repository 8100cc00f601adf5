// FingerAnimator: the tutorial's pointing hand, drawn with shapes rather than sprites, so each
// frame of its loop is a pose: where the hand stands, as an offset from its authored place. The
// loop runs on game time while the hand is shown and starts over each time it is shown again.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"

namespace engine {
class Image;
}

namespace game {

class FingerAnimator : public engine::SceneBehaviour {
public:
    static constexpr float kDefaultFrameRate = 15;

    // The hand, on this object or below it; it must outlive the animator.
    engine::Image* FingerImage = nullptr;
    // Canvas pixels from the hand's authored anchored position, shown in order.
    std::vector<engine::Vec2> AnimationFrames;
    float AnimationFrameRate = kDefaultFrameRate;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Loop();
    void ShowFrame(engine::Vec2 offset);

    // Taken when the animator is created; the hand may be hidden before that.
    std::optional<engine::Vec2> restingPosition_;
};

}  // namespace game
