/*
 * Chains two waits before gameplay: first the scene load, then the loading screen, which is shown
 * for the given duration once the scene is there. The view's completion callback then enters
 * gameplay, and that switch calls Exit, which hides the screen. If the scene fails to load, the
 * callback never runs and this state stays active.
 */
#include "game/frame/GameLoadState.h"

#include "game/frame/GameplayState.h"
#include "game/frame/SceneLoader.h"
#include "game/frame/SceneNameConstants.h"
#include "game/frame/ServiceContainer.h"
#include "game/frame/StateMachine.h"
#include "game/ui/GameLoadView.h"
#include "game/ui/IViewContainer.h"

namespace game {

GameLoadView& GameLoadState::View() {
    if (!view_) {
        view_ = &ServiceContainer::Container().Get<IViewContainer>()->GetView<GameLoadView>(true);
    }
    return *view_;
}

void GameLoadState::Enter(LoadDurationValue durationValue) {
    // The duration is captured by value because the load finishes after Enter's parameter may be
    // gone.
    SceneLoader::LoadScene(SceneNameConstants::TestCoreScene,
                           [this, durationValue] { Initialize(durationValue); });
    isActive_ = true;
    View().OnLoadingComplete = [this] { LoadingComplete(); };
}

void GameLoadState::Initialize(LoadDurationValue durationValue) {
    View().Show(durationValue.Duration);
}

void GameLoadState::LoadingComplete() {
    stateMachine_.Enter<GameplayState>();
}

void GameLoadState::Exit() {
    View().Hide();
    isActive_ = false;
}

}  // namespace game
