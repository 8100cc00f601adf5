/*
 * Fills in both labels each time a level's result is shown and passes a click to OnNext, if set;
 * the click itself hides nothing here.
 */
#include "game/ui/WinPopUp.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

void WinPopUp::Initialize() {
    nextButton_->OnClick.Subscribe([this] {
        if (OnNext) {
            OnNext();
        }
    });
}

void WinPopUp::Show(int level, int coins) {
    Show();
    textLevel_->SetText("LEVEL " + std::to_string(level) + " COMPLETED!");
    textCoins_->SetText("x" + std::to_string(coins));
}

}  // namespace game
