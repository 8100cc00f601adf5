// VipTrainBuster: armed first, then applied to the next train the player taps, which becomes a
// VIP train and may collect boxes out of turn.
#pragma once

#include "game/play/Buster.h"

namespace game {

class TrainEngine;

class VipTrainBuster final : public Buster {
public:
    static constexpr int kPerLevelUsageLimit = 999;

    VipTrainBuster(IPublisher& eventBus, CurrencyRepository& currencyRepository,
                   IAdsService& adsService, int levelUnlock);

    bool RequiresTarget() const override { return true; }

protected:
    // A train engine or a wagon starter on the tapped collider; anything else is not applicable.
    ApplicationResult ApplyLogic(EntryPoint* entryPoint, const engine::RayHit& hit) override;
    void PublishBusterTextEvent() override;
    void PublishBusterApplyEvent() override;
    void PublishBusterActivateEvent() override;

private:
    static ApplicationResult MakeVip(TrainEngine* train);
};

}  // namespace game
