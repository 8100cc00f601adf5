// animation::TweenBehaviourEnabled: a step that switches a component's enabled flag (listed as
// "Behaviour Enabled"; tarnivo::TweenBehaviourEnabled switches an animator's bool).
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"

namespace tarnivo::animation {

class TweenBehaviourEnabled : public TweenBool<engine::SceneBehaviour> {
public:
    static constexpr StepKindInfo Info{"Animation.TweenBehaviourEnabled",
                                       "Miscellaneous/Behaviour Enabled", "Behaviour Enabled"};
    const StepKindInfo& Kind() const override { return Info; }

    // Kept for the authoring tools; not read when playing.
    float CriticalValue = 0.5f;

    // A missing component reads false.
    bool Current() const override;
    void SetCurrent(bool enabled) override;
    // Puts the flag back to `From`.
    void ResetToInitialState() override { Interpolate(0); }
    void Read(FieldReader& fields) override;

protected:
    // "target" names the object and "component" the class of the component on it.
    void ReadTarget(FieldReader& fields) override;
};

}  // namespace tarnivo::animation
