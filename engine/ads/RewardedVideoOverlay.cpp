// RewardedVideoOverlay: the countdown and the two ways a video ends.
#include "engine/ads/RewardedVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// Runs a video as a small state machine on playing_ and playedToEnd_. Play resets both and
// activates the object, Update counts down and reports the end, and Close hides the object and
// reports that. Close also works before the countdown ends, and then OnPlayedToEnd is not called
// for that play.
void RewardedVideoOverlay::BindCloseButton(Button& button) {
    button.OnClick.Subscribe({this, &RewardedVideoOverlay::Close});
}

void RewardedVideoOverlay::BindVideoButton(Button& button) {
    button.OnClick.Subscribe({this, &RewardedVideoOverlay::Click});
}

void RewardedVideoOverlay::Play(float seconds) {
    remaining_ = seconds;
    playing_ = true;
    playedToEnd_ = false;
    ShowRemaining();
    Object().SetActive(true);
}

void RewardedVideoOverlay::Update() {
    if (!playing_ || playedToEnd_) {
        return;
    }
    remaining_ = std::max(0.0f, remaining_ - GetScene().Time().unscaledDeltaTime);
    ShowRemaining();
    if (remaining_ <= 0) {
        // Set before the callback and checked at the top of Update, so the end is reported once
        // per Play although the overlay stays open.
        playedToEnd_ = true;
        if (OnPlayedToEnd) {
            OnPlayedToEnd();
        }
    }
}

void RewardedVideoOverlay::Close() {
    if (!playing_) {
        return;
    }
    // Cleared first so that a repeated close does nothing. The callback runs last, so a Play
    // started from it is not hidden again.
    playing_ = false;
    Object().SetActive(false);
    if (OnClosed) {
        OnClosed();
    }
}

void RewardedVideoOverlay::Click() {
    if (playing_ && OnClicked) {
        OnClicked();
    }
}

void RewardedVideoOverlay::ShowRemaining() {
    if (!countdown_) {
        return;
    }
    countdown_->SetText(remaining_ > 0 ? RemainingText(remaining_) : kEarnedText);
}

std::string RewardedVideoOverlay::RemainingText(float seconds) {
    // With 2.1 seconds left this gives 3, and with 0.2 it gives 1.
    return kRemainingPrefix + std::to_string(static_cast<int>(std::ceil(seconds)));
}

}  // namespace engine
