#include "game/flow/WinState.h"

#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/ConstantValues.h"
#include "game/core/LevelParameters.h"
#include "game/core/ServiceContainer.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/flow/GameplayState.h"
#include "game/flow/StateMachine.h"
#include "game/services/ISoundService.h"
#include "game/ui/IViewContainer.h"
#include "game/ui/WinPopUp.h"
#include "game/world/EntryPoint.h"

namespace game {

WinPopUp& WinState::View() {
    if (!view_) {
        view_ = &ServiceContainer::Container().Get<IViewContainer>()->GetView<WinPopUp>(true);
    }
    return *view_;
}

void WinState::Enter(WinEntryPoint winEntryPoint) {
    const int wonLevel = LevelParameters::LevelNumber();
    // One change: a process killed between the two would keep the level won and lose its pay.
    // The pop-up comes after it, so nothing a view does can take the win away.
    engine::Platform::Preferences().WriteTogether("this win", [&] {
        LevelParameters::IncreaseLevelNumber();
        if (winEntryPoint.Entry) {
            winEntryPoint.Entry->NextLevel();
        }
        ServiceContainer::Container()
            .Get<ICurrencyService>()
            ->Get(CurrencyType::hard_curr)
            .AddCurrency(winEntryPoint.Coins);
    });
    isActive_ = true;
    View().Show(wonLevel, winEntryPoint.Coins);
    View().OnNext = [this] { NextClick(); };
    soundService_.PlaySound(SoundType::Win);
}

void WinState::NextClick() {
    // Level 30 itself is played; only the number past it goes round to 1.
    if (LevelParameters::LevelNumber() > ConstantValues::MaxLevel) {
        LevelParameters::SetLevelNumber(1);
    }
    stateMachine_.Enter<GameplayState>();
}

void WinState::Exit() {
    isActive_ = false;
    View().Hide();
}

}  // namespace game
