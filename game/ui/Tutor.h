// Tutor: the hints of a tutorial level's map, in numbered groups that the gameplay state fades in
// and out at the level's tutorial moments. Every hint starts hidden.
#pragma once

#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneBehaviour.h"
#include "game/ui/HintGroup.h"

namespace game {

class Tutor : public engine::SceneBehaviour {
public:
    // Filled when the map is built and not changed after: running fades hold their group.
    std::vector<HintGroup> HintGroups;

    // Fades group `index` in (`value` true) or out over `duration` seconds of game time; an index
    // the tutor does not have does nothing. Fades may overlap; the last to end sets the look.
    void SetActive(int index, bool value, float duration);
    // Every group hidden at once and its fades stopped, as when the map was built: a level played
    // again on this map starts its tutorial afresh.
    void HideAll();

    void OnCreate() override;

private:
    std::vector<engine::RoutineHandle> fades_;
};

}  // namespace game
