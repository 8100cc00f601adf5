// IBusterService: the two boosters of a level: the buttons' presses, the taps on the level and
// the one booster that may be armed at a time.
#pragma once

#include <typeindex>
#include <typeinfo>

#include "engine/physics/RayHit.h"
#include "game/core/IService.h"

namespace game {

class Buster;
class EntryPoint;
class IAdsService;
class ICurrencyService;
class IEventBus;

class IBusterService : public IService {
public:
    // After each level is built: resets the per-level uses and the locks and publishes both
    // boosters' captions. The entry point outlives the level.
    virtual void InitializeForLevel(EntryPoint* entryPoint) = 0;
    // Once, at start-up; the three services outlive this one.
    virtual void Initialize(IEventBus& eventBus, IAdsService& adsService,
                            ICurrencyService& currencyService) = 0;
    // A booster button pressed; ignored while a booster is armed or a booster's video shows.
    template <class TBuster>
    void TryActivateBuster() {
        TryActivateBusterOf(typeid(TBuster));
    }
    // Drops the armed booster, returning what was paid for it, and makes any video still showing
    // pay for nothing.
    virtual void CancelActiveBuster() = 0;
    // Every tap on the level, before the default tap handling.
    virtual void OnWorldObjectClicked(const engine::RayHit& hit) = 0;
    // The booster waiting for its target; nullptr when none.
    virtual Buster* ActiveBuster() const = 0;
    template <class TBuster>
    bool TryGetBuster(Buster*& buster) const {
        buster = FindBuster(typeid(TBuster));
        return buster != nullptr;
    }

protected:
    // Throws std::out_of_range for a class that is not a booster of the service.
    virtual void TryActivateBusterOf(std::type_index busterClass) = 0;
    virtual Buster* FindBuster(std::type_index busterClass) const = 0;
};

}  // namespace game
