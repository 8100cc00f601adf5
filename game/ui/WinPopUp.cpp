#include "game/ui/WinPopUp.h"

#include <algorithm>
#include <cstdint>
#include <limits>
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
    // The wallet already holds the reward (the win is stored before its pop-up is built), so
    // it counts up from what it held before.
    ICurrencyService* currencies = ServiceContainer::Container().Find<ICurrencyService>();
    const std::int64_t held =
        currencies ? currencies->Get(CurrencyType::hard_curr).CurrencyCount() : 0;
    const auto before = static_cast<int>(
        std::clamp<std::int64_t>(held - coins, 0, std::numeric_limits<int>::max()));
    celebration_.Play(coins, before, InputGuard());
}

void WinPopUp::Hide() {
    celebration_.Stop();
    PopUpView::Hide();
}

}  // namespace game
