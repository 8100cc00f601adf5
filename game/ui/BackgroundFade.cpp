/*
 * Restarts the image's fade on each enable, changing only the alpha of its colour.
 */
#include "game/ui/BackgroundFade.h"

#include "engine/core/Platform.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "game/ui/WidgetTweens.h"

namespace game {

void BackgroundFade::OnEnable() {
    if (!FadedImage) {
        return;
    }
    // A fade left from an earlier show would go on writing alpha over the reset below.
    engine::Platform::Tweens().Kill(FadedImage);
    engine::Color color = FadedImage->GetColor();
    color.a = 0;
    FadedImage->SetColor(color);
    WidgetTweens::Fade(*FadedImage, EndValue, Duration);
}

}  // namespace game
