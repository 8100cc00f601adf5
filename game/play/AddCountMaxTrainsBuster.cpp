/*
 * Raises the running level's limit of moving trains by a fixed step, through the train handler
 * that the entry point gives. Stock, videos, locking and the limit of uses per level are handled
 * by Buster; this class supplies the effect and the events that Buster publishes at its own
 * moments.
 */
#include "game/play/AddCountMaxTrainsBuster.h"

#include "game/core/ConstantKeys.h"
#include "game/core/ConstantValues.h"
#include "game/core/EventBus.h"
#include "game/core/events/BusterEvents.h"
#include "game/trains/TrainHandler.h"
#include "game/world/EntryPoint.h"

namespace game {

AddCountMaxTrainsBuster::AddCountMaxTrainsBuster(IPublisher& eventBus,
                                                 CurrencyRepository& currencyRepository,
                                                 IAdsService& adsService, int levelUnlock,
                                                 int perLevelUsageLimit)
    : Buster(eventBus, currencyRepository, adsService, ConstantKeys::BonusAddCountRewardPlacement,
             levelUnlock, perLevelUsageLimit) {}

Buster::ApplicationResult AddCountMaxTrainsBuster::ApplyLogic(EntryPoint* entryPoint,
                                                              const engine::RayHit&) {
    // Both a null entry point and one without a handler end in NotApplicable, which TryApply does
    // not count as a use.
    TrainHandler* handler = entryPoint ? entryPoint->GetTrainHandler() : nullptr;
    if (!handler) {
        return ApplicationResult::NotApplicable;
    }
    handler->AddMaxCountTruckMoved(ConstantValues::AddMaxCount);
    return ApplicationResult::Success;
}

void AddCountMaxTrainsBuster::PublishBusterTextEvent() {
    EventBus().Publish(BusterAddMaxTextEvent(TextValue(), IsLocked()));
}

void AddCountMaxTrainsBuster::PublishBusterActivateEvent() {
    EventBus().Publish(BusterAddMaxActivateEvent{});
}

}  // namespace game
