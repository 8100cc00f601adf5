// SoundType: the moments the game plays a sound for; authored data stores the number.
#pragma once

namespace game {

enum class SoundType {
    Click = 0,
    Win = 1,
    Lose = 2,
    BoxPick = 3,
    TrainComplete = 4,
    TrainStart = 5,
    TrainFinish = 6,
};

}  // namespace game
