// WinPopUp: the pop-up of a won level: its number and the coins it paid, and the button to the
// next level.
#pragma once

#include <functional>

#include "game/ui/PopUpView.h"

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

    // Children of the view: they live as long as it does.
    void SetNextButton(engine::Button* next) { nextButton_ = next; }
    void SetTextLevel(engine::TextLabel* text) { textLevel_ = text; }
    void SetTextCoins(engine::TextLabel* text) { textCoins_ = text; }

private:
    engine::Button* nextButton_ = nullptr;
    engine::TextLabel* textLevel_ = nullptr;
    engine::TextLabel* textCoins_ = nullptr;
};

}  // namespace game
