// AdsService: the mediation's start, the one loaded video, its retries and the single answer
// per request.
#include "game/services/AdsService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/core/Routine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/ConstantKeys.h"
#include "game/core/IRoutineRunner.h"

namespace game {

AdsService::AdsService(IRoutineRunner& routineRunner,
                       std::unique_ptr<engine::AdMediation> mediation)
    : routineRunner_(routineRunner), mediation_(std::move(mediation)) {}

// A pending LoadAfter holds a pointer to this service and would resume on a destroyed object if it
// were not stopped.
AdsService::~AdsService() {
    if (retryRoutine_) {
        routineRunner_.StopRoutine(retryRoutine_);
    }
}

void AdsService::Initialize(const AdInitialData& adInitialData) {
    adInitialData_ = adInitialData;
    // Subscribed before Initialize() runs, so a completion raised from inside that call is not
    // missed.
    mediation_->OnInitialized.Subscribe({this, &AdsService::MediationInitialized});
    mediation_->SetSdkKey(adInitialData_.MediationKey);
    mediation_->SetUserId(engine::Platform::GetDevice().DeviceUniqueIdentifier());
    mediation_->Initialize();
    mediation_->SetCreativeDebuggerEnabled(true);
}

void AdsService::MediationInitialized() {
    // A repeated completion event would otherwise subscribe every rewarded handler a second time.
    mediation_->OnInitialized.Unsubscribe({this, &AdsService::MediationInitialized});
    if (adInitialData_.RewardedKey.empty()) {
        return;
    }
    SubscribeRewardedEvents();
    LoadRewardedAd();
}

void AdsService::SubscribeRewardedEvents() {
    engine::AdMediation& m = *mediation_;
    m.OnRewardedLoaded.Subscribe({this, &AdsService::OnRewardedLoaded});
    m.OnRewardedLoadFailed.Subscribe({this, &AdsService::OnRewardedLoadFailed});
    m.OnRewardedDisplayed.Subscribe({this, &AdsService::OnRewardedDisplayed});
    m.OnRewardedClicked.Subscribe({this, &AdsService::OnRewardedClicked});
    m.OnRewardedHidden.Subscribe({this, &AdsService::OnRewardedHidden});
    m.OnRewardedDisplayFailed.Subscribe({this, &AdsService::OnRewardedDisplayFailed});
    m.OnRewardedReceivedReward.Subscribe({this, &AdsService::OnRewardedReceivedReward});
    m.OnRewardedRevenuePaid.Subscribe({this, &AdsService::OnRewardedRevenuePaid});
}

void AdsService::LoadRewardedAd() {
    mediation_->LoadRewarded(adInitialData_.RewardedKey);
}

void AdsService::ShowRewarded(const std::string& placement, std::function<void(bool)> callback) {
    if (rewardedOnScreen_) {
        // The video on screen belongs to the earlier request, which still gets its outcome; this
        // one cannot have a video until that one is over.
        if (callback) {
            callback(false);
        }
        return;
    }
    // The request is recorded before the show, since the mediation may raise events from inside
    // it. Clearing the reward flag keeps a reward earned by an earlier video from paying for this
    // one.
    rewardedCallBack_ = std::move(callback);
    rewardAdPlacement_ = placement;
    rewardForRewardedAd_ = false;
    if (mediation_->IsRewardedReady(adInitialData_.RewardedKey)) {
        // Set before the call because the hidden and display-failed handlers ignore events while
        // it is false; a failure raised inside ShowRewarded would then leave the request
        // unanswered.
        rewardedOnScreen_ = true;
        mediation_->ShowRewarded(adInitialData_.RewardedKey, placement);
        return;
    }
    // With no video ready the caller is refused at once rather than queued, and no load is started
    // here.
    Answer(false);
}

void AdsService::Answer(bool rewarded) {
    // Cleared before the callback runs, so a new request made from inside it is not turned away as
    // busy.
    rewardedOnScreen_ = false;
    std::function<void(bool)> callback = std::exchange(rewardedCallBack_, nullptr);
    if (callback) {
        callback(rewarded);
    }
}

bool AdsService::IsNoAds() const {
    // An absent preference reads as 0, so only a stored 1 gives true.
    return engine::Platform::Preferences().GetInt(ConstantKeys::NoAdsKey, 0) == 1;
}

float AdsService::RetryDelay(int attempt) {
    // The exponent is capped, not the result: attempt 3 waits 8 seconds, while attempts 6 and 9
    // both wait 64.
    return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, attempt)));
}

engine::Routine AdsService::LoadAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The handle is dropped before the load, because a load that fails at once stores a new retry
    // here, and clearing it afterwards would lose that one.
    retryRoutine_ = {};
    LoadRewardedAd();
}

void AdsService::OnRewardedLoaded(const engine::AdInfo&) {}

void AdsService::OnRewardedLoadFailed(const std::string&, const engine::AdError&) {
    // Counted before the delay is computed, so the first failure waits 2 seconds and not 1.
    ++retryAttemptReward_;
    retryRoutine_ = routineRunner_.StartRoutine(LoadAfter(RetryDelay(retryAttemptReward_)));
}

void AdsService::OnRewardedDisplayed(const engine::AdInfo&) {}

void AdsService::OnRewardedClicked(const engine::AdInfo&) {}

void AdsService::OnRewardedHidden(const engine::AdInfo&) {
    if (!rewardedOnScreen_) {
        return;
    }
    // The answer goes out before the reload, and its value is whatever the reward event has set by
    // now.
    Answer(rewardForRewardedAd_);
    LoadRewardedAd();
}

void AdsService::OnRewardedDisplayFailed(const engine::AdError&, const engine::AdInfo&) {
    if (!rewardedOnScreen_) {
        return;
    }
    // A video that could not be shown pays nothing, whatever the reward flag says. Its replacement
    // is requested at once, as the retry delay applies only to failed loads.
    Answer(false);
    LoadRewardedAd();
}

void AdsService::OnRewardedReceivedReward(const engine::AdReward&, const engine::AdInfo&) {
    // Earning the reward only sets the flag; the caller hears of it when the video is hidden.
    rewardForRewardedAd_ = true;
}

void AdsService::OnRewardedRevenuePaid(const engine::AdInfo&) {}

}  // namespace game
