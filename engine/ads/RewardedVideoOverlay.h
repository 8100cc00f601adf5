// RewardedVideoOverlay: the full-screen view of the local mediation's rewarded video: a
// placeholder picture, a countdown of the video's length on unscaled time (the game may be
// paused under it) and a close button. It says when the video has played to its end and when
// the player closes it; the two callbacks are the mediation's, assigned at every play.
#pragma once

#include <functional>
#include <string>

#include "engine/core/SceneBehaviour.h"

namespace engine {

class Button;
class TextLabel;

class RewardedVideoOverlay final : public SceneBehaviour {
public:
    static constexpr const char* kEarnedText = "Reward earned";
    static constexpr const char* kRemainingPrefix = "Reward in ";

    std::function<void()> OnPlayedToEnd;
    std::function<void()> OnClosed;
    std::function<void()> OnClicked;

    // Bound once, when the template is built.
    void SetCountdownLabel(TextLabel* label) { countdown_ = label; }
    void BindCloseButton(Button& button);
    // The placeholder picture: pressing it counts as a click on the ad.
    void BindVideoButton(Button& button);

    // Shows the overlay and plays a video of `seconds`.
    void Play(float seconds);
    float Remaining() const { return remaining_; }

    void Update() override;

private:
    void Close();
    void Click();
    void ShowRemaining();
    // "Reward in 3" while it plays: whole seconds, rounded up, so 0 is never shown early.
    static std::string RemainingText(float seconds);

    TextLabel* countdown_ = nullptr;
    float remaining_ = 0;
    bool playing_ = false;
    bool playedToEnd_ = false;
};

}  // namespace engine
