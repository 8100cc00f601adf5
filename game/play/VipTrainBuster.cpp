/*
 * Supplies the VIP booster's effect and its events, while the base class handles payment and
 * limits. ApplyLogic finds the train behind the tapped part and MakeVip decides whether it can be
 * marked. The result tells the booster service whether to release the booster: anything but
 * Success keeps it armed for another tap.
 */
#include "game/play/VipTrainBuster.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/ConstMessages.h"
#include "game/core/ConstantKeys.h"
#include "game/core/EventBus.h"
#include "game/core/events/BusterEvents.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/WagonStarter.h"

namespace game {

VipTrainBuster::VipTrainBuster(IPublisher& eventBus, CurrencyRepository& currencyRepository,
                               IAdsService& adsService, int levelUnlock)
    : Buster(eventBus, currencyRepository, adsService, ConstantKeys::BonusVipTruckRewardPlacement,
             levelUnlock, kPerLevelUsageLimit) {}

Buster::ApplicationResult VipTrainBuster::ApplyLogic(EntryPoint*, const engine::RayHit& hit) {
    if (!hit.collider) {
        return ApplicationResult::NotApplicable;
    }
    const engine::SceneObject& tapped = hit.collider->Object();
    // A train is marked once, whether its engine or one of its wagons was tapped.
    if (TrainEngine* train = tapped.GetComponent<TrainEngine>()) {
        return MakeVip(train);
    }
    if (const WagonStarter* starter = tapped.GetComponent<WagonStarter>()) {
        // Train() may give null for a starter; MakeVip turns that into Failed.
        return MakeVip(starter->Train());
    }
    return ApplicationResult::NotApplicable;
}

Buster::ApplicationResult VipTrainBuster::MakeVip(TrainEngine* train) {
    // The null test must stay first, as the other two dereference the train. A train that is
    // already VIP is refused, so the use is not spent on a mark that changes nothing.
    if (!train || train->BonusType() == BonusType::Vip || !train->CanBeInteracted()) {
        return ApplicationResult::Failed;
    }
    train->SetBonusType(BonusType::Vip);
    return ApplicationResult::Success;
}

void VipTrainBuster::PublishBusterTextEvent() {
    // The number changes meaning with the flag: with unlock level 7 and a stock of 3, a locked
    // booster sends 7 and true, an unlocked one 3 and false.
    EventBus().Publish(BusterVipTextEvent(TextValue(), IsLocked()));
}

void VipTrainBuster::PublishBusterApplyEvent() {
    EventBus().Publish(BusterVipApplyEvent{});
}

void VipTrainBuster::PublishBusterActivateEvent() {
    EventBus().Publish(BusterVipActivateEvent(ConstMessages::ActivateVipBuster));
}

}  // namespace game
