// IAdsService: the game's one door to rewarded videos. Continues, extra waiting places and
// boosters are paid with them; interstitials and banners do nothing in this game.
#pragma once

#include <functional>
#include <string>

#include "game/core/IService.h"
#include "game/services/AdInitialData.h"

namespace game {

class IAdsService : public IService {
public:
    // Once, by the bootstrap state, right after registration.
    virtual void Initialize(const AdInitialData& adInitialData) = 0;
    // `callback(true)` when the reward was earned; false when no video was ready, it failed to
    // show, or the player closed it early.
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) = 0;
    // Do nothing in this game; the callback is never called.
    virtual void ShowInterstitial(const std::string& placement, std::function<void()> callback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowMediationDebugger() = 0;
    // The stored "is_no_ads_active" flag; reported as an attribute, never used to hold an ad back.
    virtual bool IsNoAds() const = 0;
};

}  // namespace game
