// Tutor: hiding every hint when the map is built, and starting the fades asked for.
#include "game/ui/Tutor.h"

#include <cstddef>
#include <vector>

#include "engine/core/Scene.h"

namespace game {

void Tutor::OnCreate() {
    for (HintGroup& group : HintGroups) {
        group.Initialize();
    }
    HideAll();
}

void Tutor::HideAll() {
    // Fades are stopped before the groups are hidden, since one still running would go on changing
    // a group's look afterwards.
    for (const engine::RoutineHandle fade : fades_) {
        GetScene().Routines().Stop(fade);
    }
    fades_.clear();
    for (HintGroup& group : HintGroups) {
        group.SetVisible(false);
    }
}

void Tutor::SetActive(int index, bool value, float duration) {
    if (index < 0 || static_cast<std::size_t>(index) >= HintGroups.size()) {
        return;
    }
    HintGroup& group = HintGroups[static_cast<std::size_t>(index)];
    // Handles of fades that have ended are dropped first, so the list keeps to the fades HideAll
    // may have to stop and does not grow with every call.
    std::erase_if(fades_, [this](engine::RoutineHandle fade) {
        return !GetScene().Routines().IsRunning(fade);
    });
    fades_.push_back(
        GetScene().Routines().Start(Object(), group.FadeAll(value, duration, GetScene().Time())));
}

}  // namespace game
