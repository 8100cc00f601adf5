/*
 * Runs the loading bar as one sequence of three tweens and calls the owner's callbacks on the way.
 * Show stores the duration before it opens the view, because the opening handler builds the
 * sequence from it. The first segment's end calls OnLoadLevel, and the end of the whole sequence
 * calls OnLoadingComplete. Opening and closing both kill the previous sequence.
 */
#include "game/ui/GameLoadView.h"

#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Slider.h"

namespace game {

void GameLoadView::Initialize() {
    OnOpen.Subscribe({this, &GameLoadView::ViewOpened});
    OnClose.Subscribe({this, &GameLoadView::ViewClosed});
}

void GameLoadView::Show(float duration) {
    loadDuration_ = duration;
    BaseView::Show();
}

void GameLoadView::ViewOpened(BaseView&) {
    progressBar_->SetValue(0);
    animation_.Kill();
    engine::TweenEngine& tweens = engine::Platform::Tweens();
    animation_ = tweens.Sequence();
    animation_.OnComplete([this] { LoadingComplete(); });
    // The shares add up to 0.55, not 1: a duration of 10 gives segments of 0.5, 3.5 and 1.5
    // seconds, 5.5 in all.
    animation_.Append(
        BarSegment(kSegments[0].value, kSegments[0].share * loadDuration_).OnComplete([this] {
            if (OnLoadLevel) {
                OnLoadLevel();
            }
        }));
    animation_.Append(
        BarSegment(kSegments[1].value, kSegments[1].share * loadDuration_).OnComplete([this] {
            CheckForSDKInitialize();
        }));
    animation_.Append(BarSegment(kSegments[2].value, kSegments[2].share * loadDuration_));
    animation_.Play();
}

void GameLoadView::ViewClosed(BaseView&) {
    // A bar that ran on behind the closed screen would still report its completion.
    animation_.Kill();
}

// The tween reads and writes the slider through a copied pointer, so the slider must live as long
// as the tween runs.
engine::TweenHandle GameLoadView::BarSegment(float value, float duration) {
    engine::Slider* bar = progressBar_;
    return engine::Platform::Tweens()
        .To([bar] { return bar->Value(); }, [bar](float v) { bar->SetValue(v); }, value, duration)
        .SetEase(loadingCurve_)
        .SetTarget(Object().Handle());
}

// Nothing is awaited: ContinueLoading lifts the pause within the same call.
void GameLoadView::CheckForSDKInitialize() {
    animation_.Pause();
    ContinueLoading();
}

void GameLoadView::ContinueLoading() {
    // Stops every routine on the view's object, so one started there for another purpose ends here
    // too.
    GetScene().Routines().StopAllOn(Object());
    animation_.Play();
}

void GameLoadView::LoadingComplete() {
    if (OnLoadingComplete) {
        OnLoadingComplete();
    }
}

}  // namespace game
