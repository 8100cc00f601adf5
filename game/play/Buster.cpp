/*
 * Runs a booster's life in two steps: Activate pays for it, from the stock or by a rewarded video,
 * and TryApply carries out the derived class's effect. A use counts towards the level's limit only
 * when the effect succeeds, not when it is paid for. Derived classes supply the effect and the
 * events.
 */
#include "game/play/Buster.h"

#include "game/economy/CurrencyRepository.h"
#include "game/services/IAdsService.h"

namespace game {
namespace {

constexpr int kOneUse = 1;

}  // namespace

Buster::Buster(IPublisher& eventBus, CurrencyRepository& currencyRepository,
               IAdsService& adsService, std::string rewardPlacement, int levelUnlock,
               int perLevelUsageLimit)
    : rewardPlacement_(std::move(rewardPlacement)),
      adsService_(adsService),
      totalCount_(currencyRepository.CurrencyCount()),
      perLevelUsageLimit_(perLevelUsageLimit),
      levelUnlock_(levelUnlock),
      eventBus_(eventBus),
      currencyRepository_(currencyRepository) {}

void Buster::Activate(ActivationCallback onActivationComplete) {
    if (isLocked_ || awaitingVideo_) {
        return;
    }
    // Checked before payment, so a spent limit costs neither a unit nor a video. With a limit of
    // 2, two successful applications make the next activation answer false.
    if (usedInLevelCount_ >= perLevelUsageLimit_) {
        onActivationComplete(false);
        return;
    }
    // The stock decides, so a unit is never both taken and paid for by a video.
    if (!currencyRepository_.TryTakeCurrency(kOneUse)) {
        PayByVideo(std::move(onActivationComplete));
        return;
    }
    totalCount_ = currencyRepository_.CurrencyCount();
    PublishBusterTextEvent();
    PublishBusterActivateEvent();
    onActivationComplete(true);
}

void Buster::PayByVideo(ActivationCallback onActivationComplete) {
    const std::uint64_t request = ++videoRequest_;
    // Set before the video is requested, so that an answer arriving within the call itself is
    // accepted. The callback captures this buster, which must still exist when the answer comes.
    awaitingVideo_ = true;
    adsService_.ShowRewarded(
        rewardPlacement_, [this, request, callback = std::move(onActivationComplete)](
                              bool isWatched) { OnVideoAnswered(request, isWatched, callback); });
}

void Buster::OnVideoAnswered(std::uint64_t request, bool isWatched,
                             const ActivationCallback& onActivationComplete) {
    // A repeated answer finds awaitingVideo_ already cleared, and an answer to an earlier request
    // carries an older number; neither may grant a second activation.
    if (request != videoRequest_ || !awaitingVideo_) {
        return;
    }
    // Cleared before the callback, so the callback may activate again.
    awaitingVideo_ = false;
    onActivationComplete(isWatched);
    if (isWatched) {
        PublishBusterActivateEvent();
    }
}

Buster::ApplicationResult Buster::TryApply(EntryPoint* entryPoint, const engine::RayHit& hit) {
    const ApplicationResult result = ApplyLogic(entryPoint, hit);
    if (result == ApplicationResult::Success) {
        ++usedInLevelCount_;
        PublishBusterApplyEvent();
    }
    return result;
}

void Buster::ResetPerLevelUsage() {
    usedInLevelCount_ = 0;
    PublishBusterTextEvent();
}

void Buster::Unlock() {
    isLocked_ = false;
    PublishBusterTextEvent();
}

void Buster::Lock() {
    isLocked_ = true;
    PublishBusterTextEvent();
}

void Buster::CancelBuster() {
    // Sends the apply event without running the effect or counting a use.
    PublishBusterApplyEvent();
}

void Buster::AddBusters(int value) {
    currencyRepository_.AddCurrency(value);
    // Read back from the repository, which holds the true stock, instead of adding `value` here.
    totalCount_ = currencyRepository_.CurrencyCount();
    PublishBusterTextEvent();
}

}  // namespace game
