// NotifyTextAnimation: a text that rises and fades out, then removes its own object; whatever
// spawns the effect sets the text and plays it.
#pragma once

#include <string_view>

#include "engine/core/SceneBehaviour.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class TextLabel;
}

namespace game {

class NotifyTextAnimation : public engine::SceneBehaviour {
public:
    // The rise takes this share of the fade's duration.
    static constexpr float kRiseShare = 0.6f;

    float Offset = 0;
    // The label of the same template; it lives with this component.
    engine::TextLabel* Text = nullptr;
    float Duration = 0;
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear();

    void UpdateText(std::string_view text);
    void PlayAnimation();
    void OnDestroy() override;
};

}  // namespace game
