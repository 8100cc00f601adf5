// SettingsPopUp: the settings pop-up. Its close button hides it; its home and restart buttons
// run the owner's callbacks (when the template binds them) and hide it.
#pragma once

#include <functional>

#include "game/ui/PopUpView.h"

namespace engine {
class Button;
}

namespace game {

class SettingsPopUp final : public PopUpView {
public:
    static constexpr const char* ClassName = "SettingsPopUp";

    std::function<void()> OnHome;
    std::function<void()> OnRestart;

    void Initialize() override;
    using PopUpView::Show;
    void Show(std::function<void()> homeClick, std::function<void()> restartClick);
    void HomeClick();
    void RestartClick();

    void SetCloseButton(engine::Button* close) { closeButton_ = close; }
    // The template's own binding of the home and restart buttons.
    void BindHomeButton(engine::Button& home);
    void BindRestartButton(engine::Button& restart);

private:
    // A child of the view: lives as long as the view.
    engine::Button* closeButton_ = nullptr;
};

}  // namespace game
