// Tutor: hiding every hint when the map is built, and starting the fades asked for.
#include "game/ui/Tutor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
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
    for (const engine::RoutineHandle fade : fades_) {
        GetScene().Routines().Stop(fade);
    }
    fades_.clear();
    for (HintGroup& group : HintGroups) {
        group.SetVisible(false);
    }
    unseenFrom_.assign(HintGroups.size(), 0);
    fadeInFrom_.assign(HintGroups.size(), 0);
}

float Tutor::WaitForOthers(std::size_t index, double now) const {
    double wait = 0;
    for (std::size_t other = 0; other < unseenFrom_.size(); ++other) {
        if (other != index && std::isfinite(unseenFrom_[other])) {
            wait = std::max(wait, unseenFrom_[other] - now);
        }
    }
    return static_cast<float>(wait);
}

void Tutor::SetActive(int index, bool value, float duration) {
    if (index < 0 || static_cast<std::size_t>(index) >= HintGroups.size()) {
        return;
    }
    unseenFrom_.resize(HintGroups.size(), 0);
    fadeInFrom_.resize(HintGroups.size(), 0);
    const auto at = static_cast<std::size_t>(index);
    HintGroup& group = HintGroups[at];
    std::erase_if(fades_, [this](engine::RoutineHandle fade) {
        return !GetScene().Routines().IsRunning(fade);
    });
    const double now = GetScene().Time().time;
    // A hint still waiting to come is seen before it goes: the start that calls it off may
    // land in the frame that asked for it.
    if (!value && now < fadeInFrom_[at]) {
        return;
    }
    float delay = 0;
    if (value) {
        delay = WaitForOthers(at, now);
        unseenFrom_[at] = std::numeric_limits<double>::infinity();
        fadeInFrom_[at] = now + delay;
    } else if (!group.NoHide) {
        unseenFrom_[at] = std::min(unseenFrom_[at], now + std::max(duration, 0.0f));
    }
    fades_.push_back(GetScene().Routines().Start(
        Object(), group.FadeAll(value, duration, GetScene().Time(), delay)));
}

}  // namespace game
