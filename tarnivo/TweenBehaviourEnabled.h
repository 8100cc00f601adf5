// TweenBehaviourEnabled: a step that switches a named bool parameter of an animator (listed as
// "Animator Bool"; the step that switches a component's enabled flag is
// animation::TweenBehaviourEnabled).
#pragma once

#include <string>

#include "engine/fx/Animator.h"
#include "tarnivo/FieldReader.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"
#include "tarnivo/TweenProperty.h"

namespace tarnivo {

// A missing animator reads false.
struct AnimatorBool {
    using Object = engine::Animator;
    static constexpr StepKindInfo Info{"TweenBehaviourEnabled", "Animations/Animator Bool",
                                       "Animator Bool"};

    std::string NameAnimationBool;

    static bool Missing() { return false; }
    bool Get(const engine::Animator& animator) const { return animator.GetBool(NameAnimationBool); }
    void Set(engine::Animator& animator, bool value) const {
        animator.SetBool(NameAnimationBool, value);
    }
    void ReadFields(FieldReader& fields) { fields.Read("nameAnimationBool", NameAnimationBool); }
};

class TweenBehaviourEnabled : public TweenProperty<TweenBool, AnimatorBool> {
public:
    // Puts the parameter back to `From`.
    void ResetToInitialState() override { Interpolate(0); }
};

}  // namespace tarnivo
