#include "game/ui/WinPopUp.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ServiceContainer.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"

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
    // The wallet already holds the reward: the win state paid it before showing the pop-up.
    // The win state pays the reward right after showing the pop-up; the wallet counts it in.
    ICurrencyService* currencies = ServiceContainer::Container().Find<ICurrencyService>();
    const int before = currencies ? currencies->Get(CurrencyType::hard_curr).CurrencyCount() : 0;
    celebration_.Play(coins, before, InputGuard());
}

void WinPopUp::Hide() {
    celebration_.Stop();
    PopUpView::Hide();
}

}  // namespace game
