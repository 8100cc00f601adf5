// ManualTweenControl: reading and writing its target.
#include "tarnivo/ManualTweenControl.h"

namespace tarnivo {

// Links a bool step to the tween player it targets and tolerates a missing one.
bool ManualTweenControl::Current() const {
    const TweenPlayer* player = Target.Get();
    return player && player->IsPlaying();
}

void ManualTweenControl::SetCurrent(bool playing) {
    TweenPlayer* player = Target.Get();
    if (!player) {
        return;
    }
    // Interpolation can write the same flag on many updates, so an unchanged state must not repeat
    // Play or Rewind.
    if (playing && !player->IsPlaying()) {
        player->Play();
    } else if (!playing && player->IsPlaying()) {
        player->Rewind(true);
    }
}

}  // namespace tarnivo
