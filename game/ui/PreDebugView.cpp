// PreDebugView: the digit pad's text, its shake, and the hold that leads to the debug view.
#include "game/ui/PreDebugView.h"

#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ServiceContainer.h"
#include "game/ui/DebugView.h"
#include "game/ui/IViewContainer.h"

namespace game {

void PreDebugView::Initialize() {
    for (std::size_t digit = 0; digit < DigitButtons.size(); ++digit) {
        DigitButtons[digit]->OnClick.Subscribe(
            [this, digit] { NumberClick(static_cast<int>(digit)); });
    }
    HoldDown->OnPointerDown.Subscribe([this](engine::Vec2) { StartClickRealDebug(); });
    HoldUp->OnPointerUp.Subscribe([this](engine::Vec2) { EndClickReadDebug(); });
}

void PreDebugView::Show() {
    // The base call comes first because the shake's routine starts only on a shown view.
    BaseView::Show();
    ClearEnterCode();
}

void PreDebugView::Hide() {
    BaseView::Hide();
    ClearEnterCode();
}

void PreDebugView::NumberClick(int number) {
    enterText_ += std::to_string(number);
    ShowCode();
    // With a count of 4, typing 1 and 2 shows "12__"; the fourth digit fills the pad and the same
    // call empties it back to "____".
    if (static_cast<int>(enterText_.size()) >= NeedCodeCount) {
        ClearEnterCode();
    }
}

void PreDebugView::StartClickRealDebug() {
    debugClick_ = GetScene().Time().unscaledTime;
}

void PreDebugView::EndClickReadDebug() {
    if (GetScene().Time().unscaledTime - debugClick_ >= SecondsToRealDebug) {
        // Hiding first also wipes the typed digits, so the pad comes back empty after the debug
        // view.
        Hide();
        ServiceContainer::Container().Get<IViewContainer>()->ShowView<DebugView>();
    }
}

void PreDebugView::ClearEnterCode() {
    enterText_.clear();
    ShowCode();
    Shake();
}

void PreDebugView::ShowCode() {
    const int missing = NeedCodeCount - static_cast<int>(enterText_.size());
    // Without the clamp, a text longer than the count would turn into a huge unsigned length.
    CodeText->SetText(enterText_ +
                      std::string(static_cast<std::size_t>(std::max(missing, 0)), '_'));
}

void PreDebugView::Shake() {
    // Two shakes at once would both write the label's scale, and one stopped midway leaves it
    // swollen or shrunk, hence the reset.
    GetScene().Routines().Stop(shake_);
    CodeText->GetTransform().SetLocalScale(engine::Vec3::One());
    // A hidden view starts nothing and rests at its own size.
    shake_ = GetScene().Routines().Start(Object(), ShakeCode());
}

engine::Routine PreDebugView::ShakeCode() {
    engine::Transform& label = CodeText->GetTransform();
    const engine::FrameTime& clock = GetScene().Time();
    // Two full swings fit in the 0.25 s, each weaker than the last. At 0.03125 s t is 0.125, the
    // sine is 1 and the scale is 1 + 0.25 * 0.875, about 1.22.
    for (float elapsed = 0; elapsed < kShakeDuration; elapsed += clock.unscaledDeltaTime) {
        const float t = elapsed / kShakeDuration;
        const float swing = std::sin(2 * std::numbers::pi_v<float> * kShakeVibrato * t);
        label.SetLocalScale(engine::Vec3::One() * (1 + kShakeStrength * (1 - t) * swing));
        co_await engine::NextFrame{};
    }
    // The loop ends on elapsed time, not on a rest position, so the last frame drawn may be off
    // size.
    label.SetLocalScale(engine::Vec3::One());
}

}  // namespace game
