/*
 * Runs the callback held for the clicked button, if there is one, and hides the pop-up after it
 * either way. Callbacks stay set after hiding until the Show with two arguments replaces both, and
 * Initialize needs the close button set before it.
 */
#include "game/ui/SettingsPopUp.h"

#include "engine/ui/Button.h"

namespace game {

void SettingsPopUp::Initialize() {
    closeButton_->OnClick.Subscribe([this] { Hide(); });
}

void SettingsPopUp::Show(std::function<void()> homeClick, std::function<void()> restartClick) {
    Show();
    OnHome = std::move(homeClick);
    OnRestart = std::move(restartClick);
}

void SettingsPopUp::HomeClick() {
    if (OnHome) {
        OnHome();
    }
    Hide();
}

void SettingsPopUp::RestartClick() {
    if (OnRestart) {
        OnRestart();
    }
    Hide();
}

void SettingsPopUp::BindHomeButton(engine::Button& home) {
    home.OnClick.Subscribe([this] { HomeClick(); });
}

void SettingsPopUp::BindRestartButton(engine::Button& restart) {
    restart.OnClick.Subscribe([this] { RestartClick(); });
}

}  // namespace game
