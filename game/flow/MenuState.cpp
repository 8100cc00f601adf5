/*
 * Shows the menu while its state is active and answers its two buttons. Settings opens a pop-up
 * and leaves the state as it is; play enters gameplay through the state machine, which calls Exit
 * here first and so hides the menu.
 */
#include "game/flow/MenuState.h"

#include "game/core/ServiceContainer.h"
#include "game/flow/GameplayState.h"
#include "game/flow/StateMachine.h"
#include "game/ui/IViewContainer.h"
#include "game/ui/MenuView.h"
#include "game/ui/SettingsPopUp.h"

namespace game {

MenuView& MenuState::View() {
    // Looked up on first use, then kept for later calls.
    if (!view_) {
        view_ = &ServiceContainer::Container().Get<IViewContainer>()->GetView<MenuView>(true);
    }
    return *view_;
}

void MenuState::Enter() {
    isActive_ = true;
    View().Show([this] { ShowSettings(); }, [this] { PlayClick(); });
}

void MenuState::ShowSettings() {
    ServiceContainer::Container().Get<IViewContainer>()->GetView<SettingsPopUp>(true).Show(nullptr,
                                                                                           nullptr);
}

void MenuState::PlayClick() {
    stateMachine_.Enter<GameplayState>();
}

void MenuState::Exit() {
    isActive_ = false;
    View().Hide();
}

}  // namespace game
