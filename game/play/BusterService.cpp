/*
 * Carries a booster from a button press to its effect on the level. A press goes through
 * TryActivateBusterOf to the booster's own payment, whose answer reaches OnActivated; there a
 * booster that needs a target is armed in activeBuster_, and one that needs none is applied at
 * once. A later tap hands the armed booster to ApplyBuster, and a success releases it. Initialize
 * has to come first, since it fills the list the other methods search, and InitializeForLevel
 * supplies the entry point for each level.
 */
#include "game/play/BusterService.h"

#include <algorithm>
#include <stdexcept>

#include "game/core/ConstantValues.h"
#include "game/core/EventBus.h"
#include "game/core/LevelParameters.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/play/AddCountMaxTrainsBuster.h"
#include "game/play/VipTrainBuster.h"

namespace game {

BusterService::BusterService()
    : bustersToCurrencyType_{
          {typeid(VipTrainBuster), CurrencyType::buster_vip_train},
          {typeid(AddCountMaxTrainsBuster), CurrencyType::buster_add_max_trains},
      } {}

BusterService::~BusterService() = default;

// Both stocks are looked up before either booster is stored, so if at() throws for a class missing
// from the map, the list is left as it was.
void BusterService::Initialize(IEventBus& eventBus, IAdsService& adsService,
                               ICurrencyService& currencyService) {
    CurrencyRepository& addMaxStock =
        currencyService.Get(bustersToCurrencyType_.at(typeid(AddCountMaxTrainsBuster)));
    CurrencyRepository& vipStock =
        currencyService.Get(bustersToCurrencyType_.at(typeid(VipTrainBuster)));
    Store(typeid(AddCountMaxTrainsBuster),
          std::make_unique<AddCountMaxTrainsBuster>(eventBus, addMaxStock, adsService,
                                                    ConstantValues::LevelUnlockBusterAddMax,
                                                    ConstantValues::PerLevelUsageLimit));
    Store(typeid(VipTrainBuster),
          std::make_unique<VipTrainBuster>(eventBus, vipStock, adsService,
                                           ConstantValues::LevelUnlockBusterVip));
}

void BusterService::Store(std::type_index busterClass, std::unique_ptr<Buster> buster) {
    auto found = std::find_if(busters_.begin(), busters_.end(),
                              [&](const auto& entry) { return entry.first == busterClass; });
    if (found != busters_.end()) {
        // The assignment destroys the old booster, so a pointer FindBuster returned for it earlier
        // must not be used afterwards.
        found->second = std::move(buster);
    } else {
        busters_.emplace_back(busterClass, std::move(buster));
    }
}

Buster* BusterService::FindBuster(std::type_index busterClass) const {
    auto found = std::find_if(busters_.begin(), busters_.end(),
                              [&](const auto& entry) { return entry.first == busterClass; });
    return found != busters_.end() ? found->second.get() : nullptr;
}

void BusterService::InitializeForLevel(EntryPoint* entryPoint) {
    // A booster still armed from the last level is released, its payment spent.
    CancelActiveBuster();
    // This has to follow the cancel above, which sets entryPoint_ to null.
    entryPoint_ = entryPoint;
    const int level = LevelParameters::LevelNumber();
    for (const auto& [busterClass, buster] : busters_) {
        buster->ResetPerLevelUsage();
        // The unlock level itself is already open: with LevelUnlock() at 5, level 4 locks the
        // booster and level 5 unlocks it.
        if (level < buster->LevelUnlock()) {
            buster->Lock();
        } else {
            buster->Unlock();
        }
    }
}

// While a video is paying, activeBuster_ is still null, so the boosters themselves have to be
// asked.
bool BusterService::IsAnyVideoAwaited() const {
    return std::any_of(busters_.begin(), busters_.end(),
                       [](const auto& entry) { return entry.second->IsAwaitingVideo(); });
}

void BusterService::TryActivateBusterOf(std::type_index busterClass) {
    // One booster at a time: a press while another is armed or paid by a video showing now
    // would arm or pay a second one.
    if (activeBuster_ || IsAnyVideoAwaited()) {
        return;
    }
    Buster* buster = FindBuster(busterClass);
    if (!buster) {
        throw std::out_of_range("no booster of this class");
    }
    // The answer may come inside this call or later, after a video, so the raw pointers held by
    // the callback need the service and the booster to live until then.
    buster->Activate([this, buster](bool isSuccess) { OnActivated(*buster, isSuccess); });
}

void BusterService::OnActivated(Buster& buster, bool isSuccess) {
    if (!isSuccess) {
        return;
    }
    if (buster.RequiresTarget()) {
        activeBuster_ = &buster;
        OnBusterActivationStateChanged.Invoke(buster, true);
        return;
    }
    ApplyBuster(buster, engine::RayHit{});
}

void BusterService::OnWorldObjectClicked(const engine::RayHit& hit) {
    if (activeBuster_) {
        ApplyBuster(*activeBuster_, hit);
    }
}

Buster::ApplicationResult BusterService::ApplyBuster(Buster& buster, const engine::RayHit& hit) {
    const Buster::ApplicationResult result = buster.TryApply(entryPoint_, hit);
    // Failed and NotApplicable leave activeBuster_ as it is, so the next tap tries the same armed
    // booster again without a new payment.
    if (result != Buster::ApplicationResult::Success) {
        return result;
    }
    // A booster that needs no target was never armed, hence the comparison. Clearing comes before
    // the event, so a listener that reads ActiveBuster() finds this one already released.
    if (activeBuster_ == &buster) {
        activeBuster_ = nullptr;
    }
    OnBusterActivationStateChanged.Invoke(buster, false);
    return result;
}

void BusterService::CancelActiveBuster() {
    // The level may be cleared before the next one is prepared: a video answered in between
    // must find no entry point to apply to.
    entryPoint_ = nullptr;
    if (!activeBuster_) {
        return;
    }
    Buster& buster = *activeBuster_;
    // Cleared before the two calls below, so code they reach sees no armed booster and a nested
    // cancel returns early instead of announcing the release twice.
    activeBuster_ = nullptr;
    buster.CancelBuster();
    OnBusterActivationStateChanged.Invoke(buster, false);
}

}  // namespace game
