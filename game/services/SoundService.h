// SoundService: plays a sound by its type. The first play of a type makes a sound source for it
// from the template and loads its clip from "Sounds/"; both are kept for the rest of the run, so
// a type cuts off its own previous play while different types overlap.
#pragma once

#include <unordered_map>

#include "engine/core/ObjectHandle.h"
#include "game/services/ISoundService.h"
#include "game/services/SoundData.h"
#include "game/services/SoundHolder.h"

namespace game {

class SoundService final : public ISoundService {
public:
    static constexpr const char* kSoundsFolder = "Sounds/";

    void Initialize(SoundData initialData);
    void PlaySound(SoundType type) override;

private:
    // The new source's object, or an empty handle after an error naming the template.
    engine::ObjectHandle CreateSource() const;

    std::unordered_map<SoundType, SoundHolder> sounds_;
    SoundData data_;
};

}  // namespace game
