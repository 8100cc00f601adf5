// BusterService: owns both boosters for the whole run, prepares them for each level, keeps at
// most one armed and applies it to the tapped object.
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/economy/CurrencyType.h"
#include "game/play/Buster.h"
#include "game/play/IBusterService.h"

namespace game {

class BusterService final : public IBusterService {
public:
    BusterService();
    ~BusterService() override;

    void InitializeForLevel(EntryPoint* entryPoint) override;
    void Initialize(IEventBus& eventBus, IAdsService& adsService,
                    ICurrencyService& currencyService) override;
    void CancelActiveBuster() override;
    void OnWorldObjectClicked(const engine::RayHit& hit) override;
    Buster* ActiveBuster() const override { return activeBuster_; }

    // Applies `buster` to the hit on the current level; a success releases it.
    Buster::ApplicationResult ApplyBuster(Buster& buster, const engine::RayHit& hit);

    // True when a booster becomes armed, false when the armed or just-used one is released.
    engine::Event<Buster&, bool> OnBusterActivationStateChanged;

protected:
    void TryActivateBusterOf(std::type_index busterClass) override;
    Buster* FindBuster(std::type_index busterClass) const override;

private:
    void OnActivated(Buster& buster, bool isSuccess);
    bool IsAnyVideoAwaited() const;
    // Replaces an earlier booster of the same class in its place.
    void Store(std::type_index busterClass, std::unique_ptr<Buster> buster);

    const std::map<std::type_index, CurrencyType> bustersToCurrencyType_;
    // In the order they were made: add-max first, then VIP.
    std::vector<std::pair<std::type_index, std::unique_ptr<Buster>>> busters_;
    Buster* activeBuster_ = nullptr;
    EntryPoint* entryPoint_ = nullptr;
};

}  // namespace game
