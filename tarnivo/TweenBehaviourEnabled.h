// TweenBehaviourEnabled: a step that switches a named bool parameter of an animator (listed as
// "Animator Bool"; the step that switches a component's enabled flag is
// animation::TweenBehaviourEnabled).
#pragma once

#include <string>

#include "engine/fx/Animator.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"

namespace tarnivo {

class TweenBehaviourEnabled : public TweenBool<engine::Animator> {
public:
    static constexpr StepKindInfo Info{"TweenBehaviourEnabled", "Animations/Animator Bool",
                                       "Animator Bool"};
    const StepKindInfo& Kind() const override { return Info; }

    std::string NameAnimationBool;

    // A missing animator reads false.
    bool Current() const override;
    void SetCurrent(bool value) override;
    // Puts the parameter back to `From`.
    void ResetToInitialState() override { Interpolate(0); }
    void Read(FieldReader& fields) override;
};

}  // namespace tarnivo
