// InternetCheckView: the loader's endless turn on the tween engine.
#include "game/ui/InternetCheckView.h"

#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"

namespace game {

void InternetCheckView::Show() {
    BaseView::Show();
    // Shown again while open, it starts over rather than adding a second turn.
    engine::Platform::Tweens().Kill(Loader);
    Loader->SetLocalRotation(0);
    engine::Platform::Tweens()
        .LocalRotate(*Loader, kTurnDegrees, kTurnSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void InternetCheckView::Hide() {
    BaseView::Hide();
    engine::Platform::Tweens().Kill(Loader);
}

}  // namespace game
