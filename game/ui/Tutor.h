// Tutor: the hints of a tutorial level's map, in numbered groups that the gameplay state fades in
// and out at the level's tutorial moments. Every hint starts hidden.
#pragma once

#include <cstddef>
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
    // the tutor does not have does nothing. Fades may overlap; the last to end sets the look. A
    // group fades in only once the others fading out are gone, so two hints never show at once;
    // one called off while it waits still shows.
    void SetActive(int index, bool value, float duration);
    // Every group hidden at once and its fades stopped, as when the map was built: a level played
    // again on this map starts its tutorial afresh.
    void HideAll();

    void OnCreate() override;

private:
    // Seconds a group fading in still waits for the others to fade out.
    float WaitForOthers(std::size_t index, double now) const;

    std::vector<engine::RoutineHandle> fades_;
    // Per group, the game time from which it is unseen; infinite while it is shown.
    std::vector<double> unseenFrom_;
    // Per group, the game time its last fade in starts, after waiting for the others.
    std::vector<double> fadeInFrom_;
};

}  // namespace game
