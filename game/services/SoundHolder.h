// SoundHolder: the clip of one sound type and the object of the source that plays it.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectHandle.h"

namespace game {

class SoundHolder {
public:
    // Either may be empty (a clip that did not load, a source that could not be made): then
    // the sound is silent.
    SoundHolder(std::unique_ptr<engine::AudioClip> clip, engine::ObjectHandle source)
        : clip_(std::move(clip)), source_(source) {}

    void Play() const;

private:
    std::unique_ptr<engine::AudioClip> clip_;
    engine::ObjectHandle source_;
};

}  // namespace game
