// animation: reading and writing its target.
#include "tarnivo/animation/TweenBehaviourEnabled.h"

namespace tarnivo::animation {

// Switches a scene component's enabled flag through a target that may be empty: without a
// component the flag reads false and a write does nothing, so neither direction dereferences null.
bool TweenBehaviourEnabled::Current() const {
    const engine::SceneBehaviour* component = Target.Get();
    return component && component->Enabled();
}

void TweenBehaviourEnabled::SetCurrent(bool enabled) {
    if (engine::SceneBehaviour* component = Target.Get()) {
        component->SetEnabled(enabled);
    }
}

void TweenBehaviourEnabled::Read(FieldReader& fields) {
    // The base's fields are read first, then this step's own.
    TweenBool::Read(fields);
    fields.Read("criticalValue", CriticalValue);
}

void TweenBehaviourEnabled::ReadTarget(FieldReader& fields) {
    fields.ReadBehaviour("target", "component", Target);
}

}  // namespace tarnivo::animation
