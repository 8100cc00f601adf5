// AdsService: the game's one door to the ad mediation. It starts the mediation, keeps one
// rewarded video loaded (after a failed load it tries again after 2, 4, 8, 16, 32, then 64 game
// seconds), shows it for a placement and answers the caller once: true when the reward was
// earned, false for every other outcome.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdMediation.h"
#include "engine/core/RoutineScheduler.h"
#include "game/services/IAdsService.h"

namespace game {

class IRoutineRunner;

class AdsService final : public IAdsService {
public:
    // The longest retry delay is 2 to this power seconds.
    static constexpr int kMaxRetryExponent = 6;

    // The runner runs the retry delays; it must outlive the service.
    AdsService(IRoutineRunner& routineRunner, std::unique_ptr<engine::AdMediation> mediation);
    ~AdsService() override;

    void Initialize(const AdInitialData& adInitialData) override;
    void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) override;
    void ShowInterstitial(const std::string&, std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMediationDebugger() override { mediation_->ShowMediationDebugger(); }
    bool IsNoAds() const override;

    // The seconds waited before the reload that follows failed load number `attempt` (from 1).
    static float RetryDelay(int attempt);
    int FailedLoads() const { return retryAttemptReward_; }

private:
    void MediationInitialized();
    void SubscribeRewardedEvents();
    void LoadRewardedAd();
    engine::Routine LoadAfter(float seconds);
    // Answers the request of the video on screen, which then is over. The callback leaves the
    // pending slot before it runs, so neither a later event nor a request made from inside the
    // callback can reach it again.
    void Answer(bool rewarded);

    void OnRewardedLoaded(const engine::AdInfo& info);
    void OnRewardedLoadFailed(const std::string& adUnitId, const engine::AdError& error);
    void OnRewardedDisplayed(const engine::AdInfo& info);
    void OnRewardedClicked(const engine::AdInfo& info);
    void OnRewardedHidden(const engine::AdInfo& info);
    void OnRewardedDisplayFailed(const engine::AdError& error, const engine::AdInfo& info);
    void OnRewardedReceivedReward(const engine::AdReward& reward, const engine::AdInfo& info);
    void OnRewardedRevenuePaid(const engine::AdInfo& info);

    IRoutineRunner& routineRunner_;
    std::unique_ptr<engine::AdMediation> mediation_;
    std::function<void(bool)> rewardedCallBack_;
    std::string rewardAdPlacement_;
    bool rewardForRewardedAd_ = false;
    // From the show request until the video is hidden or fails to show.
    bool rewardedOnScreen_ = false;
    // Failed loads since the start; it only grows, so the delay stays long once it got long.
    int retryAttemptReward_ = 0;
    engine::RoutineHandle retryRoutine_;
    AdInitialData adInitialData_;
};

}  // namespace game
