// QuorviFingerAnimator: a hand cursor on a UI canvas that follows the mouse, on devices that
// have one, and presses while its primary button is held. Like the tutorial's other hand it is
// drawn with shapes rather than sprites, so a frame of the press is the hand's size: a list of
// uniform scales, the release being the same list backwards.
#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneBehaviour.h"

namespace engine {
class Image;
class Mouse;
class RectTransform;
}  // namespace engine

namespace game {

class QuorviFingerAnimator : public engine::SceneBehaviour {
public:
    static constexpr float kDefaultFrameRate = 15;
    static constexpr const char* kNoFingerImageError =
        "Ошибка: Пожалуйста, перетащите объект Image с пальцем в поле '_fingerImage' в "
        "инспекторе!";

    // The hand, a child of the canvas object this animator is on; it must outlive the animator.
    engine::Image* FingerImage = nullptr;
    // The press, frame by frame: the hand's uniform scale.
    std::vector<float> PressFrames;
    float AnimationFrameRate = kDefaultFrameRate;

    // The press frames backwards, made when the animator is created.
    const std::vector<float>& UnPressFrames() const { return unPressFrames_; }
    bool IsPressed() const { return isPressed_; }

    void OnCreate() override;
    void Update() override;

private:
    void FollowMouse(const engine::Mouse& mouse);
    void StartAnimation(const std::vector<float>& frames);
    engine::Routine PlayFrames(const std::vector<float>& frames);
    void ShowFrame(float scale);

    std::vector<float> unPressFrames_;
    // The canvas's rectangle and the hand's, on this object and the hand's, living as long.
    engine::RectTransform* canvasRect_ = nullptr;
    engine::RectTransform* fingerRect_ = nullptr;
    bool isPressed_ = false;
};

}  // namespace game
