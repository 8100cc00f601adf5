// animation::TweenBehaviourEnabled: a step that switches a component's enabled flag (listed as
// "Behaviour Enabled"; tarnivo::TweenBehaviourEnabled switches an animator's bool).
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "tarnivo/FieldReader.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"
#include "tarnivo/TweenProperty.h"

namespace tarnivo::animation {

// A missing component reads false.
struct BehaviourEnabled {
    using Object = engine::SceneBehaviour;
    static constexpr StepKindInfo Info{"Animation.TweenBehaviourEnabled",
                                       "Miscellaneous/Behaviour Enabled", "Behaviour Enabled"};

    // Kept for the authoring tools; not read when playing.
    float CriticalValue = 0.5f;

    static bool Missing() { return false; }
    static bool Get(const engine::SceneBehaviour& component) { return component.Enabled(); }
    static void Set(engine::SceneBehaviour& component, bool enabled) {
        component.SetEnabled(enabled);
    }
    void ReadFields(FieldReader& fields) { fields.Read("criticalValue", CriticalValue); }
};

class TweenBehaviourEnabled : public TweenProperty<TweenBool, BehaviourEnabled> {
public:
    // Puts the flag back to `From`.
    void ResetToInitialState() override { Interpolate(0); }

protected:
    // "target" names the object and "component" the class of the component on it.
    void ReadTarget(FieldReader& fields) override {
        fields.ReadBehaviour("target", "component", Target);
    }
};

}  // namespace tarnivo::animation
