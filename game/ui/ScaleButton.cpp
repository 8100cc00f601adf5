#include "game/ui/ScaleButton.h"

#include "engine/core/Platform.h"
#include "engine/tween/TweenEngine.h"
#include "game/core/ServiceContainer.h"
#include "game/services/ISoundService.h"

namespace game {

void ScaleButton::ChangeScale(float value) {
    animation_.Kill();
    animation_ = engine::Platform::Tweens().Scale(GetTransform(), value, scaleDuration_);
    animation_.SetUpdate(engine::TimeKind::Unscaled);
}

void ScaleButton::HandlePointerDown(const engine::PointerEvent& event) {
    Button::HandlePointerDown(event);
    isPressed_ = true;
    ChangeScale(scaleValue_);
    // On the press, whether or not it ends in a click. Views built without the game's services
    // (tools, view tests) stay silent.
    if (ISoundService* sound = ServiceContainer::Container().Find<ISoundService>()) {
        sound->PlaySound(SoundType::Click);
    }
}

void ScaleButton::HandlePointerUp(const engine::PointerEvent& event) {
    Button::HandlePointerUp(event);
    if (isPressed_) {
        ChangeScale(1);
    }
}

void ScaleButton::HandlePointerExit(const engine::PointerEvent& event) {
    Button::HandlePointerExit(event);
    isPressed_ = false;
    ChangeScale(1);
}

void ScaleButton::OnDestroy() {
    animation_.Kill();
}

}  // namespace game
