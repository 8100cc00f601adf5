// ClipRecipes: how each of the game's seven sound clips is synthesised. The clips are named as
// the sound types they serve and are the same on every build.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace tools {

struct SynthesisedClip {
    std::string Name;
    engine::WavFile Wav;
};

// Click, Win, Lose, BoxPick, TrainComplete, TrainStart, TrainFinish.
std::vector<SynthesisedClip> SynthesiseClips();

}  // namespace tools
