/*
 * Lifts the object and, alongside, runs a chain of fades on one image in which each step starts
 * from the completion of the one before. The last step destroys the object, which cuts the rise
 * short. Without an image only the rise runs.
 */
#include "game/ui/MoveUp.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/WidgetTweens.h"

namespace game {

void MoveUp::OnStart() {
    WidgetTweens::Rise(Object(), kRise, kRiseDuration);
    engine::Image* image = BlinkingImage ? BlinkingImage : Object().GetComponent<engine::Image>();
    if (!image) {
        return;
    }
    engine::Color color = image->GetColor();
    color.a = 0;
    image->SetColor(color);
    // The fades end with the image's object; the effect's own object is reached by its handle.
    const engine::ObjectHandle self = Object().Handle();
    // Fade in until 0.3 s, hold until 0.6 s through the second fade's delay, fade out until 0.9 s.
    WidgetTweens::Fade(*image, 1, kBlinkDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([image, self] {
            WidgetTweens::Fade(*image, 0, kBlinkDuration)
                .SetEase(engine::Ease::Linear)
                .SetDelay(kBlinkDuration)
                .OnComplete([self] {
                    // Empty when the object has already been destroyed, and then nothing is left
                    // to do.
                    if (engine::SceneObject* object = self.Get()) {
                        object->GetScene().Destroy(*object);
                    }
                });
        });
}

}  // namespace game
