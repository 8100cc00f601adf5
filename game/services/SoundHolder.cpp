// SoundHolder: plays only while both the clip and the source object are there.
#include "game/services/SoundHolder.h"

#include "engine/core/SceneObject.h"
#include "game/services/SoundSource.h"

namespace game {

void SoundHolder::Play() const {
    engine::SceneObject* object = source_.Get();
    if (!clip_ || !object) {
        return;
    }
    if (SoundSource* source = object->GetComponent<SoundSource>()) {
        source->PlayClip(*clip_);
    }
}

}  // namespace game
