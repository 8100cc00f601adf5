// HintGroup: capturing the authored alphas, the fade step by step and the final look.
#include "game/ui/HintGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {
namespace {

// Rebuilds the list without null entries, which is why SetFraction needs no check. Capturing again
// in the middle of a fade would take the faded alphas for the authored ones.
template <class T, class TFaded>
void Capture(const std::vector<T*>& items, std::vector<TFaded>& alphas) {
    alphas.clear();
    for (T* item : items) {
        if (item) {
            alphas.push_back({item, item->GetColor().a});
        }
    }
}

// Scales the captured alpha, not the current one, so steps do not compound: an authored 0.8 at
// fraction 0.5 gives 0.4 however often it is applied.
template <class TFaded>
void SetFraction(const std::vector<TFaded>& alphas, float fraction) {
    for (const TFaded& faded : alphas) {
        engine::Color color = faded.item->GetColor();
        color.a = faded.alpha * fraction;
        faded.item->SetColor(color);
    }
}

template <class T>
void SetActive(const std::vector<T*>& items, bool active) {
    for (T* item : items) {
        if (item && item->Object().ActiveSelf() != active) {
            item->Object().SetActive(active);
        }
    }
}

}  // namespace

void HintGroup::Initialize() {
    Capture(Images, imageAlphas_);
    Capture(Texts, textAlphas_);
}

void HintGroup::SetAlphaFraction(float fraction) {
    SetFraction(imageAlphas_, fraction);
    SetFraction(textAlphas_, fraction);
}

void HintGroup::SetObjectsActive(bool active) {
    SetActive(Images, active);
    SetActive(Texts, active);
}

void HintGroup::SetVisible(bool visible) {
    if (NoHide && !visible) {
        return;
    }
    SetAlphaFraction(visible ? 1.0f : 0.0f);
    SetObjectsActive(visible);
}

engine::Routine HintGroup::FadeAll(bool fadeIn, float duration, const engine::FrameTime& clock,
                                   float delay) {
    if (NoHide && !fadeIn) {
        co_return;
    }
    if (fadeIn && delay > 0) {
        co_await engine::WaitSeconds{delay};
    }
    // Reached after any delay, so an instant fade in still waits for it.
    if (duration <= 0) {
        SetVisible(fadeIn);
        co_return;
    }
    if (fadeIn) {
        // The first pass below sets alpha 0 before the routine next yields, so the objects do not
        // flash at an old alpha.
        SetObjectsActive(true);
    }
    for (float elapsed = 0; elapsed < duration;) {
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        SetAlphaFraction(fadeIn ? t : 1 - t);
        elapsed += clock.deltaTime;
        co_await engine::NextFrame{};
    }
    // With a duration of 1 and frames of 0.4 the loop draws 0, 0.4 and 0.8; this call completes
    // the fade and, after a fade out, deactivates the objects.
    SetVisible(fadeIn);
}

}  // namespace game
