/*
 * Raises the object and fades its label at the same time, and the end of the fade destroys the
 * object. The text should be set before the animation is played. Destruction kills both tweens.
 */
#include "game/ui/NotifyTextAnimation.h"

#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/WidgetTweens.h"

namespace game {

void NotifyTextAnimation::UpdateText(std::string_view text) {
    if (Text) {
        Text->SetText(text);
    }
}

void NotifyTextAnimation::PlayAnimation() {
    Object().SetActive(true);
    // With a Duration of 2 the rise ends at 1.2 s and the fade at 2 s.
    WidgetTweens::Rise(Object(), Offset, kRiseShare * Duration).SetEase(Curve);
    if (!Text) {
        return;
    }
    const engine::ObjectHandle self = Object().Handle();
    WidgetTweens::Fade(*Text, 0, Duration).OnComplete([self] {
        if (engine::SceneObject* object = self.Get()) {
            object->GetScene().Destroy(*object);
        }
    });
}

void NotifyTextAnimation::OnDestroy() {
    engine::TweenEngine& tweens = engine::Platform::Tweens();
    // The rise is bound to the object and the fade to the label, so each needs its own Kill.
    tweens.Kill(Object().Handle());
    if (Text) {
        tweens.Kill(Text);
    }
}

}  // namespace game
