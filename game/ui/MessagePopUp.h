// MessagePopUp: a short instruction over the level, such as the VIP booster's while it waits
// for its truck; it opens and closes on the booster's events and may fade out by itself.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "game/core/events/BusterEvents.h"
#include "game/ui/PopUpView.h"

namespace engine {
class CanvasGroup;
class TextLabel;
}  // namespace engine

namespace game {

class MessagePopUp final : public PopUpView {
public:
    static constexpr const char* ClassName = "MessagePopUp";
    static constexpr float kDefaultDelayBeforeFade = 3;
    static constexpr float kDefaultFadeDuration = 0.5f;

    // Subscribes to the booster's events on the registry's bus for the whole run.
    void Initialize() override;
    using PopUpView::Show;
    void Show(const std::string& message, bool isAutoHide);
    // Also stops a fade-out on its way.
    void Hide() override;

    void ActivatedVipBuster(const BusterVipActivateEvent& event);
    void ApplayedVipBuster(const BusterVipApplyEvent&);

    bool IsFading() const;

    // Children of the view: they live as long as it does.
    void SetMessageText(engine::TextLabel* text) { messageText_ = text; }
    void SetCanvasGroup(engine::CanvasGroup* group) { canvasGroup_ = group; }
    void SetDelayBeforeFade(float seconds) { delayBeforeFade_ = seconds; }
    void SetFadeDuration(float seconds) { fadeDuration_ = seconds; }
    // What the player reads while the VIP booster waits for its train, in the words of the
    // screen; the booster's own text when empty.
    void SetVipBusterMessage(std::string message) { vipBusterMessage_ = std::move(message); }

private:
    engine::Routine FadeOutAfterDelay();

    engine::TextLabel* messageText_ = nullptr;
    float delayBeforeFade_ = kDefaultDelayBeforeFade;
    float fadeDuration_ = kDefaultFadeDuration;
    std::string vipBusterMessage_;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    engine::RoutineHandle fadeRoutine_;
};

}  // namespace game
