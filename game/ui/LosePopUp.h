// LosePopUp: the pop-up of a lost level: restart it, or continue it for a rewarded video. It never
// hides itself; the gameplay state hides it when the player restarts or continues.
#pragma once

#include <functional>

#include "game/ui/PopUpView.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class LosePopUp final : public PopUpView {
public:
    static constexpr const char* ClassName = "LosePopUp";
    static constexpr const char* ContinueRewardPlacement = "continue_reward_placement";

    std::function<void()> OnRestart;
    std::function<void()> OnContinue;

    void Initialize() override;
    using PopUpView::Show;
    void Show(int level, std::function<void()> onContinue, std::function<void()> onRestart);
    void NextClick();
    // Asks for a rewarded video and continues only when it was watched to its end. While a
    // video is on its way further presses do nothing, so one continue is paid by one video.
    void ContinueLevel();
    bool IsWaitingForVideo() const { return waitingForVideo_; }

    // Children of the view: they live as long as it does.
    void SetNextButton(engine::Button* next) { nextButton_ = next; }
    void SetContinueButton(engine::Button* next) { continueButton_ = next; }
    void SetTextLevel(engine::TextLabel* text) { textLevel_ = text; }

private:
    engine::Button* nextButton_ = nullptr;
    engine::Button* continueButton_ = nullptr;
    engine::TextLabel* textLevel_ = nullptr;
    bool waitingForVideo_ = false;
};

}  // namespace game
