// AudioClip: clip lookup under the clip folder, loaded by the installed player.
#include "engine/audio/AudioClip.h"

#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"

namespace engine {

std::filesystem::path AudioClip::FileOf(std::string_view path) {
    std::string withExtension(path);
    if (!std::filesystem::path(withExtension).has_extension()) {
        withExtension += ".wav";
    }
    // The resource store's rule keeps the path inside the folder.
    return ResourceStore(Platform::ClipRoot()).FileOf(withExtension);
}

std::unique_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    const std::filesystem::path file = FileOf(path);
    if (file.empty()) {
        Log::Warning("sound clip \"" + std::string(path) +
                     "\" is outside the clip folder; that sound stays silent");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<AudioClip> clip = Platform::Audio().LoadClip(file, &error);
    if (!clip) {
        Log::Warning("sound clip " + error + "; that sound stays silent");
    }
    return clip;
}

}  // namespace engine
