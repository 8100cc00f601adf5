/*
 * Routes the two buttons to the callbacks of the latest Show: restart runs at once, while continue
 * goes through the ads service and needs a reward.
 */
#include "game/ui/LosePopUp.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ServiceContainer.h"
#include "game/services/IAdsService.h"

namespace game {

void LosePopUp::Initialize() {
    nextButton_->OnClick.Subscribe([this] { NextClick(); });
    continueButton_->OnClick.Subscribe([this] { ContinueLevel(); });
}

void LosePopUp::Show(int level, std::function<void()> onContinue, std::function<void()> onRestart) {
    Show();
    textLevel_->SetText("LEVEL " + std::to_string(level) + " FAILED!");
    OnContinue = std::move(onContinue);
    OnRestart = std::move(onRestart);
}

void LosePopUp::NextClick() {
    if (OnRestart) {
        OnRestart();
    }
}

void LosePopUp::ContinueLevel() {
    IAdsService* ads = ServiceContainer::Container().Find<IAdsService>();
    if (waitingForVideo_ || !ads) {
        return;
    }
    // Set before the request, so an answer arriving within the call can still clear it.
    waitingForVideo_ = true;
    // The answer may come after the pop-up is gone: its handle tells.
    const engine::ObjectHandle self = Object().Handle();
    ads->ShowRewarded(ContinueRewardPlacement, [this, self](bool rewarded) {
        if (!self.Alive()) {
            return;
        }
        // Cleared without a reward too, so the player can try again. OnContinue is read now, not
        // when the video was requested.
        waitingForVideo_ = false;
        if (rewarded && OnContinue) {
            OnContinue();
        }
    });
}

}  // namespace game
