// SoundService: sources and clips are made on first use and kept, also when they failed.
#include "game/services/SoundService.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/services/SoundSource.h"

namespace game {
namespace {

// Turns a sound type into a playing clip through a map of holders, filled one type at a time. A
// first play looks the type up in the start-up record, makes a source object, loads the clip and
// stores both; later plays go straight to the holder. Initialize must come first, since the record
// supplies the options and the template.
constexpr std::size_t kExpectedTypes = 4;

}  // namespace

void SoundService::Initialize(SoundData initialData) {
    data_ = std::move(initialData);
    sounds_.clear();
    // Only a sizing hint; further types still fit, at the cost of a rehash.
    sounds_.reserve(kExpectedTypes);
}

void SoundService::PlaySound(SoundType type) {
    auto holder = sounds_.find(type);
    if (holder == sounds_.end()) {
        const SoundOption* option = data_.GetSound(type);
        // Nothing is stored for a type without an option, so each play of it searches the record
        // again.
        if (!option) {
            return;
        }
        const engine::ObjectHandle source = CreateSource();
        auto clip = engine::AudioClip::Load(std::string(kSoundsFolder) + option->Name);
        // Stored even with a null clip or an empty handle, so a failed type stays silent and does
        // not load and log again on each play.
        holder = sounds_.emplace(type, SoundHolder(std::move(clip), source)).first;
    }
    holder->second.Play();
}

engine::ObjectHandle SoundService::CreateSource() const {
    std::string error;
    engine::SceneObject* object =
        engine::Platform::Scenes().Instantiate(data_.SourceTemplate, data_.Parent.Get(), &error);
    if (!object) {
        engine::Log::Error("sound source not made: " + error);
        return {};
    }
    SoundSource* source = object->GetComponent<SoundSource>();
    if (!source) {
        engine::Log::Error(data_.SourceTemplate + ": the sound source template has no SoundSource");
        // The object is already in the scene here and would stay there unused.
        object->GetScene().Destroy(*object);
        return {};
    }
    // Needed before the first play: PlayClip does nothing until the source has its handler.
    source->Initialize();
    return object->Handle();
}

}  // namespace game
