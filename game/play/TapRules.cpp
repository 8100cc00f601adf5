/*
 * Routes a picked hit to the armed booster and then to the train's own start, and separately sells
 * the extra waiting place for a rewarded video. The tap path acts at once, while the purchase
 * finishes in a callback that may run much later.
 */
#include "game/play/TapRules.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/ConstantKeys.h"
#include "game/core/ServiceContainer.h"
#include "game/play/IBusterService.h"
#include "game/services/IAdsService.h"
#include "game/trains/AddWaitingPathObj.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/WagonStarter.h"

namespace game {

void TapRules::OnInputClicked(engine::RayHit hit) {
    if (busterService_) {
        // The booster has to see the train before the default handling asks it to move, because
        // the VIP booster tests CanBeInteracted().
        busterService_->OnWorldObjectClicked(hit);
    }
    HandleDefaultClick(hit);
}

void TapRules::HandleDefaultClick(const engine::RayHit& hit) {
    if (!hit.collider) {
        return;
    }
    engine::SceneObject& tapped = hit.collider->Object();
    if (auto* starter = tapped.GetComponent<WagonStarter>()) {
        starter->Move();
    }
    if (auto* train = tapped.GetComponent<TrainEngine>()) {
        train->ClickMove();
    }
}

void TapRules::BuyExtraPlace(AddWaitingPathObj& place) {
    IAdsService* ads = ServiceContainer::Container().Find<IAdsService>();
    if (!ads) {
        return;
    }
    const engine::ObjectHandle placeObject = place.Object().Handle();
    ads->ShowRewarded(ConstantKeys::AddBufferRewardPlacement, [&place, placeObject](bool rewarded) {
        // The level may have been torn down while the video ran, so the handle is tested before
        // the captured reference is touched.
        if (rewarded && placeObject.Alive()) {
            place.ActivateWaitingPath();
        }
    });
}

}  // namespace game
