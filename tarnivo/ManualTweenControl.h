// ManualTweenControl: a step that starts or rewinds another tween player: a Start step from
// false to true starts it as this step begins, an End step to false rewinds it as this one ends.
#pragma once

#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"
#include "tarnivo/TweenPlayer.h"

namespace tarnivo {

class ManualTweenControl : public TweenBool<TweenPlayer> {
public:
    static constexpr StepKindInfo Info{"ManualTweenControl", "Miscellaneous/Manual Tween Control",
                                       "Manual Tween Control"};
    const StepKindInfo& Kind() const override { return Info; }

    // Whether the other player plays; a missing player reads false.
    bool Current() const override;
    // True starts the other player unless it plays; false rewinds it while it plays.
    void SetCurrent(bool playing) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
