// AdMediation: the ad mediation SDK as the game sees it: started with a key and a user id, it
// loads, reports and shows rewarded videos per ad unit. Its events arrive on the main thread;
// when a reward is earned, the reward event comes before the hidden event of the same video.
#pragma once

#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdInfo.h"
#include "engine/ads/AdReward.h"
#include "engine/core/Event.h"

namespace engine {

class AdMediation {
public:
    AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;
    virtual ~AdMediation() = default;

    // Raised once, when Initialize has finished.
    Event<> OnInitialized;

    Event<const AdInfo&> OnRewardedLoaded;
    Event<const std::string& /*adUnitId*/, const AdError&> OnRewardedLoadFailed;
    Event<const AdInfo&> OnRewardedDisplayed;
    Event<const AdInfo&> OnRewardedClicked;
    // The player closed the video.
    Event<const AdInfo&> OnRewardedHidden;
    Event<const AdError&, const AdInfo&> OnRewardedDisplayFailed;
    Event<const AdReward&, const AdInfo&> OnRewardedReceivedReward;
    Event<const AdInfo&> OnRewardedRevenuePaid;

    // The key and the user id are secrets of the player's account: never logged.
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Initialize() = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    // The provider's own view of its state, for testers.
    virtual void ShowMediationDebugger() = 0;

    // Loaded or LoadFailed follows, later.
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    // Displayed, then ReceivedReward if earned, then Hidden; or DisplayFailed.
    virtual void ShowRewarded(const std::string& adUnitId, const std::string& placement) = 0;
};

}  // namespace engine
