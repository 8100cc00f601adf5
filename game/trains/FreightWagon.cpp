// FreightWagon: loading one box and the wagon's outline looks.
#include "game/trains/FreightWagon.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/tween/LoopType.h"
#include "game/boxes/Box.h"
#include "game/core/ServiceContainer.h"
#include "game/services/ISoundService.h"
#include "game/trains/LastWagon.h"
#include "game/trains/OutlineTweens.h"
#include "game/trains/TrainEngine.h"

namespace game {

void FreightWagon::SetParts(Parts parts) {
    itemPositions_ = std::move(parts.itemPositions);
    WagonOutline = parts.outline;
    boxInWagonObj = parts.boxInWagonObj;
    WagonPosition = parts.wagonPosition;
}

void FreightWagon::OnCreate() {
    Wagon::OnCreate();
    // Any copy may become a train's last wagon: its marker is added once, off, when the pool
    // makes the copy, so marking a train's last wagon adds no component.
    LastWagon::AddTo(Object()).SetEnabled(false);
}

void FreightWagon::Init(TrainEngine& train, engine::SplinePath* splineComp,
                        const MaterialsData& materialDataName, Wagon* backWagon,
                        float wagonOffset) {
    Wagon::Init(train, splineComp, materialDataName, backWagon, wagonOffset);
    BaseOutline();
}

void FreightWagon::OccupyWagon(Box* box, std::function<void()> onComplete) {
    if (isOccupied_) {
        return;
    }
    if (box && WagonPosition) {
        cargoInTheAir_ = box;
        // Kept here rather than in the landing's callback, which then fits in place.
        onLanded_ = std::move(onComplete);
        box->MoveAnimToTarget(*WagonPosition, [this, box] {
            cargoInTheAir_ = nullptr;
            const std::function<void()> done = std::exchange(onLanded_, nullptr);
            if (boxInWagonObj) {
                boxInWagonObj->SetActive(true);
            }
            box->DisableToPool();
            JumpAnim.Play();
            BoxCollectAnim.Play();
            ServiceContainer::Container().Get<ISoundService>()->PlaySound(SoundType::BoxPick);
            if (done) {
                done();
            }
        });
    }
    isOccupied_ = true;
}

void FreightWagon::BaseOutline() {
    if (!WagonOutline) {
        return;
    }
    // Every tween of the outline ends, not only the held one: a colour tween of the other
    // look left running would paint over this one.
    KillOutlineTweens(*WagonOutline);
    outlineAnim_ = TweenOutlineColor(*WagonOutline, TrainEngine::kBaseOutlineColor, 2.0f)
                       .SetEase(engine::Ease::Linear);
    WagonOutline->SetOutlineMode(engine::OutlineEffect::Mode::OutlineVisible);
    WagonOutline->SetEnabled(true);
    outlineAnim_ = TweenOutlineWidth(*WagonOutline, 1.0f, 3.0f).SetEase(engine::Ease::Linear);
}

void FreightWagon::VipOutline() {
    if (!WagonOutline) {
        return;
    }
    KillOutlineTweens(*WagonOutline);
    outlineAnim_ = TweenOutlineColor(*WagonOutline, TrainEngine::kVipOutlineColor, 0.3f)
                       .SetEase(engine::Ease::Linear);
    WagonOutline->SetOutlineMode(engine::OutlineEffect::Mode::OutlineVisible);
    WagonOutline->SetEnabled(true);
    WagonOutline->SetOutlineWidth(2);
    outlineAnim_ = TweenOutlineWidth(*WagonOutline, 4.0f, 0.4f)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetEase(engine::Ease::InOutSine);
}

void FreightWagon::Disable() {
    // The train is served or taken back before its box has landed: the box would land on a
    // pooled wagon, and a later train would show the load while empty. A box reset meanwhile
    // by the level's clearing is no longer on its way here.
    if (cargoInTheAir_ && WagonPosition && cargoInTheAir_->IsJumpingTo(*WagonPosition)) {
        cargoInTheAir_->DisableToPool();
    }
    cargoInTheAir_ = nullptr;
    onLanded_ = nullptr;
    Wagon::Disable();
    if (boxInWagonObj) {
        boxInWagonObj->SetActive(false);
    }
    isOccupied_ = false;
    if (MoveAnim.Playing()) {
        MoveAnim.Pause();
    }
    // The VIP look's pulse never ends by itself.
    if (WagonOutline) {
        KillOutlineTweens(*WagonOutline);
    }
    outlineAnim_ = {};
    // A wagon taken back when its level is cleared never ran its end-of-path handlers, so its
    // marker goes here: a pooled wagon never carries one into the next train.
    LastWagon::RemoveFrom(Object());
}

}  // namespace game
