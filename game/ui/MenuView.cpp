/*
 * Passes presses of the two menu buttons to stored callbacks, which are looked up at press time,
 * so a later Show can replace them without subscribing again.
 */
#include "game/ui/MenuView.h"

#include "engine/ui/Button.h"

namespace game {

void MenuView::Initialize() {
    playButton_->OnClick.Subscribe([this] {
        if (OnPlay) {
            OnPlay();
        }
    });
    settingsButton_->OnClick.Subscribe([this] {
        if (OnSettings) {
            OnSettings();
        }
    });
}

// Settings come first; both parameters share one type, so swapped arguments would still compile.
void MenuView::Show(std::function<void()> settingsClickAction,
                    std::function<void()> playClickAction) {
    OnPlay = std::move(playClickAction);
    OnSettings = std::move(settingsClickAction);
    Show();
}

}  // namespace game
