// TweenBehaviourEnabled: reading and writing its target.
#include "tarnivo/TweenBehaviourEnabled.h"

namespace tarnivo {

// Maps a step's flag onto one animator parameter, looked up by NameAnimationBool on each read and
// write. Without a live animator, reads give false and writes do nothing.
bool TweenBehaviourEnabled::Current() const {
    const engine::Animator* animator = Target.Get();
    return animator && animator->GetBool(NameAnimationBool);
}

void TweenBehaviourEnabled::SetCurrent(bool value) {
    if (engine::Animator* animator = Target.Get()) {
        animator->SetBool(NameAnimationBool, value);
    }
}

void TweenBehaviourEnabled::Read(FieldReader& fields) {
    TweenBool::Read(fields);
    fields.Read("nameAnimationBool", NameAnimationBool);
}

}  // namespace tarnivo
