// AddCountMaxTrainsBuster: takes effect at once: the level's limit of trucks that may move at
// the same time grows.
#pragma once

#include "game/play/Buster.h"

namespace game {

class AddCountMaxTrainsBuster final : public Buster {
public:
    AddCountMaxTrainsBuster(IPublisher& eventBus, CurrencyRepository& currencyRepository,
                            IAdsService& adsService, int levelUnlock, int perLevelUsageLimit);

    bool RequiresTarget() const override { return false; }

protected:
    // The hit is not used. Without a level's train handler there is nothing to raise.
    ApplicationResult ApplyLogic(EntryPoint* entryPoint, const engine::RayHit& hit) override;
    void PublishBusterTextEvent() override;
    // This booster has no apply event.
    void PublishBusterApplyEvent() override {}
    void PublishBusterActivateEvent() override;
};

}  // namespace game
