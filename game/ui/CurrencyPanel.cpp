#include "game/ui/CurrencyPanel.h"

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/core/ServiceContainer.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"

namespace game {

void CurrencyPanel::OnCreate() {
    // Views built without the game's services (tools, view tests) keep their authored text.
    ICurrencyService* currency = ServiceContainer::Container().Find<ICurrencyService>();
    if (!currency) {
        return;
    }
    CurrencyRepository& repository = currency->Get(Currency);
    // Never removed: the repository lives for the whole run and the panel as long as its view,
    // which is never destroyed.
    repository.OnCurrencyCountChanged.Subscribe([this](std::int64_t count) { UpdateView(count); });
    UpdateView(repository.CurrencyCount());
}

void CurrencyPanel::UpdateView(std::int64_t count) {
    CurrencyText->SetText(std::to_string(count));
}

}  // namespace game
