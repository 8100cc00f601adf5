// DebugView: what each of the testers' buttons does.
#include "game/ui/DebugView.h"

#include <algorithm>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/ConstantValues.h"
#include "game/core/IDebugCommands.h"
#include "game/core/LevelParameters.h"
#include "game/core/ServiceContainer.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/play/AddCountMaxTrainsBuster.h"
#include "game/play/Buster.h"
#include "game/play/IBusterService.h"
#include "game/play/VipTrainBuster.h"
#include "game/services/IAdsService.h"
#include "game/targeting/conditions/GameAttributeValues.h"
#include "game/ui/IViewContainer.h"
#include "game/ui/NumberField.h"
#include "game/ui/SettingsPopUp.h"

namespace game {
namespace {

// A button the template leaves unset is skipped, so the remaining buttons still get their
// handlers.
void OnClick(engine::Button* button, std::function<void()> action) {
    if (button) {
        button->OnClick.Subscribe(std::move(action));
    }
}

}  // namespace

void DebugView::Initialize(IDebugCommands& commands) {
    // Only the address is kept. Until this runs, OpensAtOnce() returns false and CompleteLevel()
    // just closes the view.
    commands_ = &commands;
}

void DebugView::Initialize() {
    // The handlers look their services up at the press, so this setup needs none of them
    // registered yet.
    OnClick(AddHardCurrButton, [] {
        ServiceContainer::Container()
            .Get<ICurrencyService>()
            ->Get(CurrencyType::hard_curr)
            .AddCurrency(kHardCurrencyGift);
    });
    OnClick(MediationDebuggerButton,
            [] { ServiceContainer::Container().Get<IAdsService>()->ShowMediationDebugger(); });
    OnClick(AttributeButton, [] { GameAttributeValues::PrintAllAttributeValues(); });
    OnClick(CompleteLevelButton, [this] { CompleteLevel(); });
    OnClick(PlaySelectedLevelButton, [this] { TryPlayLevel(); });
    OnClick(AddVipBuster, [this] { AddBuster<VipTrainBuster>(); });
    OnClick(AddAddMaxBuster, [this] { AddBuster<AddCountMaxTrainsBuster>(); });
}

void DebugView::Show() {
    BaseView::Show();
    ServiceContainer::Container().Get<IViewContainer>()->GetView<SettingsPopUp>(true).Hide();
    if (CompleteLevelButton) {
        // Decided only here, so a level that starts or ends while the view stays open doesn't
        // change the button until the next Show().
        CompleteLevelButton->Object().SetActive(commands_ && commands_->IsLevelPlaying());
    }
}

template <class TBuster>
void DebugView::AddBuster() {
    Buster* buster = nullptr;
    // The pointer is used only when the lookup succeeds; otherwise the press adds nothing.
    if (ServiceContainer::Container().Get<IBusterService>()->TryGetBuster<TBuster>(buster)) {
        buster->AddBusters(kBusterGift);
    }
}

void DebugView::TryPlayLevel() {
    // A missing field and a field without a number both end up as nullopt, and the early return
    // then leaves the view open.
    const std::optional<int> typed = LevelNumberField ? LevelNumberField->Number() : std::nullopt;
    if (!typed) {
        return;
    }
    // A typed 0 becomes 1, and a number above MaxLevel becomes MaxLevel. The result must be stored
    // before PlayStoredLevel(), which is given no level number itself.
    LevelParameters::SetLevelNumber(std::clamp(*typed, 1, ConstantValues::MaxLevel));
    // Entering gameplay builds the chosen level's map when the entry point holds another.
    commands_->PlayStoredLevel();
    Hide();
}

void DebugView::CompleteLevel() {
    if (commands_) {
        commands_->CompleteLevel();
    }
    // Hides the view even when no commands were handed over.
    Hide();
}

bool DebugView::OpensAtOnce() const {
    return commands_ && commands_->IsDebugBuild();
}

}  // namespace game
