// WinPopUp: the pop-up of a won level: its number and the coins it paid, and the button to the
// next level; once it has appeared its celebration plays (coins to the wallet, confetti).
#pragma once

#include <functional>

#include "game/ui/PopUpView.h"
#include "game/ui/WinCelebration.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class WinPopUp final : public PopUpView {
public:
    static constexpr const char* ClassName = "WinPopUp";

    std::function<void()> OnNext;

    void Initialize() override;
    using PopUpView::Show;
    void Show(int level, int coins);
    // Also ends the celebration.
    void Hide() override;

    // Filled from the template; its parts are children of the view.
    WinCelebration& Celebration() { return celebration_; }

    // Children of the view: they live as long as it does.
    void SetNextButton(engine::Button* next) { nextButton_ = next; }
    void SetTextLevel(engine::TextLabel* text) { textLevel_ = text; }
    void SetTextCoins(engine::TextLabel* text) { textCoins_ = text; }

private:
    engine::Button* nextButton_ = nullptr;
    engine::TextLabel* textLevel_ = nullptr;
    engine::TextLabel* textCoins_ = nullptr;
    WinCelebration celebration_;
};

}  // namespace game
