/*
 * Turns a count and a locked flag into what the button group shows. Each update switches the
 * button and every look on or off, so none carries over from the earlier state, and unset parts
 * are skipped.
 */
#include "game/ui/BusterData.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {
namespace {

void SetLook(engine::SceneObject* look, bool active) {
    if (look) {
        look->SetActive(active);
    }
}

void SetText(engine::TextLabel* label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

void BusterData::UpdateText(int value, bool isLocked) {
    // Unlocked with 0 left, AdsGO joins ActivateGO while the count is blanked and its badge
    // hidden.
    const bool offeredForAd = !isLocked && value <= 0;
    SetLook(Button ? &Button->Object() : nullptr, true);
    SetLook(LockGO, isLocked);
    SetLook(ActivateGO, !isLocked);
    SetLook(AdsGO, offeredForAd);
    SetLook(CountGO, !isLocked && !offeredForAd);
    if (isLocked) {
        SetText(TextLockText, "Level " + std::to_string(value));
    } else {
        SetText(TextCount, offeredForAd ? std::string() : std::to_string(value));
    }
}

void BusterData::Conceal() {
    SetLook(Button ? &Button->Object() : nullptr, false);
}

}  // namespace game
