// GameLoadView: the loading screen. Each time it opens its bar runs from 0 to 1 in three
// segments whose lengths are fractions of the nominal loading duration; closing it stops the
// bar where it is.
#pragma once

#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenSequence.h"
#include "game/ui/BaseView.h"

namespace engine {
class Slider;
}

namespace game {

class GameLoadView final : public BaseView {
public:
    static constexpr const char* ClassName = "GameLoadView";

    // Bar value reached by each segment and the segment's share of the loading duration.
    struct Segment {
        float value;
        float share;
    };
    static constexpr Segment kSegments[3] = {{0.35f, 0.05f}, {0.7f, 0.35f}, {1.0f, 0.15f}};

    std::function<void()> OnLoadingComplete;
    std::function<void()> OnLoadLevel;

    void Initialize() override;
    using BaseView::Show;
    void Show(float duration);

    void SetProgressBar(engine::Slider* bar) { progressBar_ = bar; }
    void SetLoadingCurve(engine::AnimationCurve curve) { loadingCurve_ = std::move(curve); }
    engine::Slider* ProgressBar() const { return progressBar_; }

private:
    void ViewOpened(BaseView&);
    void ViewClosed(BaseView&);
    engine::TweenHandle BarSegment(float value, float duration);
    void CheckForSDKInitialize();
    void ContinueLoading();
    void LoadingComplete();

    // A child of the view: lives as long as the view.
    engine::Slider* progressBar_ = nullptr;
    float loadDuration_ = 0;
    engine::AnimationCurve loadingCurve_ = engine::AnimationCurve::Linear();
    engine::TweenSequence animation_;
};

}  // namespace game
