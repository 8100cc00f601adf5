/*
 * Shows a train's outline in one of two lasting looks, base or pulsing VIP, plus a short refusal
 * flash, on the engine and its wagons together. Setup stores pointers, not copies, so it must come
 * before any look is shown, and the objects and the wagon list must stay alive. The effect in use
 * on the engine side is held in outline_: ShowBase and ShowVip fill it, Remove empties it, and
 * while it is null a flash reaches the wagons alone.
 */
#include "game/trains/TrainOutline.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/OutlineEffect.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/OutlineTweens.h"

namespace game {

void TrainOutline::Setup(engine::SceneObject& engine, engine::SceneObject& body,
                         const std::vector<FreightWagon*>& wagons) {
    engine_ = &engine;
    body_ = &body;
    wagons_ = &wagons;
}

void TrainOutline::Prepare() {
    // Adds a disabled effect ahead of time, which AddToBody later finds and reuses.
    if (!engine_->GetComponent<engine::OutlineEffect>() &&
        !body_->GetComponent<engine::OutlineEffect>()) {
        body_->AddComponent<engine::OutlineEffect>().SetEnabled(false);
    }
}

void TrainOutline::FlashRefusal() {
    if (outline_) {
        outline_->SetOutlineColor(kRefusalColor);
        outline_->SetOutlineWidth(3);
    }
    for (FreightWagon* wagon : *wagons_) {
        if (wagon->WagonOutline) {
            wagon->WagonOutline->SetOutlineColor(kRefusalColor);
            wagon->WagonOutline->SetOutlineWidth(3);
        }
    }
    engine_->GetScene().Routines().Start(*engine_, FadeBack(kBaseOutlineColor));
}

engine::Routine TrainOutline::FadeBack(engine::Color color) {
    // Full refusal colour for 0.2 s, then a fade of 0.3 s, so the flash lasts about half a second.
    co_await engine::WaitSeconds{0.2f};
    // Tested again after the wait, because Remove may have emptied it meanwhile.
    if (outline_) {
        TweenOutlineColor(*outline_, color, 0.3f);
        TweenOutlineWidth(*outline_, 1.0f, 0.3f);
    }
    for (FreightWagon* wagon : *wagons_) {
        if (engine::OutlineEffect* outline = wagon->WagonOutline) {
            outline->SetOutlineColor(kRefusalColor);
            outline->SetOutlineWidth(2);
            TweenOutlineColor(*outline, color, 0.3f);
            TweenOutlineWidth(*outline, 1.0f, 0.3f);
        }
    }
}

void TrainOutline::KillAnimation() {
    animation_.Kill();
    animation_ = {};
}

engine::OutlineEffect& TrainOutline::AddToBody() {
    if (auto* existing = body_->GetComponent<engine::OutlineEffect>()) {
        existing->Reset();
        existing->SetEnabled(true);
        return *existing;
    }
    return body_->AddComponent<engine::OutlineEffect>();
}

void TrainOutline::Remove() {
    if (!outline_) {
        return;
    }
    // Tweens are ended before the reset, so none goes on writing to an effect that has been
    // switched off.
    KillOutlineTweens(*outline_);
    animation_ = {};
    outline_->Reset();
    outline_->SetEnabled(false);
    outline_ = nullptr;
}

void TrainOutline::ShowBase() {
    if (!outline_) {
        auto* own = engine_->GetComponent<engine::OutlineEffect>();
        if (own) {
            own->SetEnabled(true);
        }
        // An effect on the engine's own object is preferred; the body's is the fallback.
        outline_ = own ? own : &AddToBody();
    }
    // Ends a VIP pulse first, which would otherwise keep overwriting the width set below.
    KillAnimation();
    outline_->SetEnabled(true);
    outline_->SetOutlineColor(kBaseOutlineColor);
    outline_->SetOutlineWidth(1);
    for (FreightWagon* wagon : *wagons_) {
        wagon->BaseOutline();
    }
}

void TrainOutline::ShowVip() {
    KillAnimation();
    if (!outline_) {
        outline_ = &AddToBody();
    }
    outline_->SetEnabled(true);
    animation_ = TweenOutlineColor(*outline_, kVipOutlineColor, 0.3f).SetEase(engine::Ease::Linear);
    outline_->SetOutlineMode(engine::OutlineEffect::Mode::OutlineVisible);
    outline_->SetEnabled(true);
    // The starting width is one end of the pulse: the yoyo swings between 2 and 4, 0.4 s each way,
    // and with -1 loops goes on until it is killed.
    outline_->SetOutlineWidth(2);
    animation_ = TweenOutlineWidth(*outline_, 4.0f, 0.4f)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::InOutSine);
    for (FreightWagon* wagon : *wagons_) {
        wagon->VipOutline();
    }
}

}  // namespace game
