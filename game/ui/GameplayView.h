// GameplayView: the heads-up display over a level: the level number, the moving-trucks counter,
// settings and restart, the two booster buttons, the VIP vignette, the add-max-trucks effect
// and the panel that takes the taps on the level.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/events/BusterEvents.h"
#include "game/ui/BaseView.h"
#include "game/ui/BusterData.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class InputPanel;
class ISubscriber;
class WaitingPathController;
class WaitingTrackPanel;

class GameplayView final : public BaseView {
public:
    static constexpr const char* ClassName = "GameplayView";
    static constexpr float kVignetteFadeDuration = 0.5f;
    static constexpr engine::Color kCounterAtLimitColor{1, 0, 0, 1};

    BusterData BonusVip;
    BusterData BonusAddCount;
    engine::Event<> OnSettings;
    engine::Event<> OnRestart;
    // A child of the view: it lives as long as the view.
    InputPanel* Input = nullptr;

    void Initialize() override;
    using BaseView::Show;
    // The bus must outlive the view's subscriptions: it is the registry's, kept for the run.
    void Show(ISubscriber& eventBus, std::function<void()> settingsClickAction,
              std::function<void()> restartActionClick, std::function<void()> onBonusVip,
              std::function<void()> onBonusAddCount);
    void UpdateCountTrains(int count, int maxCount);
    void SetColorLevelText(engine::Color levelTextColor);
    // The built level's waiting track, shown by the panel; `buyExtraPlace` runs on a press of
    // the fifth place's offer. The controller is the level map's and may go first.
    void WatchLevel(WaitingPathController* controller, std::function<void()> buyExtraPlace);
    // May be unset.
    void SetWaitingTrack(WaitingTrackPanel* panel) { waitingTrack_ = panel; }
    WaitingTrackPanel* WaitingTrack() const { return waitingTrack_; }

    // Children of the view; the counter may be unset.
    void SetSettingsButton(engine::Button* button) { settingsButton_ = button; }
    void SetRestartButton(engine::Button* button) { restartButton_ = button; }
    void SetLevelNumberText(engine::TextLabel* text) { levelNumberText_ = text; }
    void SetCountWagons(engine::TextLabel* text) { countWagons_ = text; }
    void SetVignette(engine::Image* vignette) { vignette_ = vignette; }
    // A resource path, such as "Views/MaxCapacityEffect".
    void SetMaxCapacityTemplate(std::string path) { maxCapacityTemplate_ = std::move(path); }

private:
    // A child of the view: it lives as long as the view.
    WaitingTrackPanel* waitingTrack_ = nullptr;

    void SubscribeBusEvents();
    void ActivateVignette(const BusterVipActivateEvent&);
    void DeactivateVignette(const BusterVipApplyEvent&);
    void SpawnMaxCapacityImage(const BusterAddMaxActivateEvent&);
    void StartFade(bool fadeIn);
    engine::Routine FadeVignette(bool fadeIn, float duration);

    engine::Button* settingsButton_ = nullptr;
    engine::Button* restartButton_ = nullptr;
    engine::TextLabel* levelNumberText_ = nullptr;
    engine::TextLabel* countWagons_ = nullptr;
    engine::Image* vignette_ = nullptr;
    std::string maxCapacityTemplate_;
    engine::Color textColorCountWagons_ = engine::Color::White();
    ISubscriber* eventBus_ = nullptr;
};

}  // namespace game
