// RecordingSound: a sound service that keeps every sound the game asked for, in order.
#pragma once

#include <algorithm>
#include <vector>

#include "game/services/ISoundService.h"

namespace game {

class RecordingSound final : public ISoundService {
public:
    void PlaySound(SoundType type) override { played.push_back(type); }
    int Count(SoundType type) const {
        return static_cast<int>(std::count(played.begin(), played.end(), type));
    }

    std::vector<SoundType> played;
};

}  // namespace game
