// Audio: the installed player (or silence) and clip lookup under the clip folder.
#include "engine/audio/Audio.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceStore.h"

namespace engine {

AudioPlayer& Audio::Player() {
    // Made on first use and kept until the process ends, so callers always get a player and need
    // no null check.
    static SilentAudioPlayer silence;
    return player_ ? *player_ : silence;
}

void Audio::Install(AudioPlayer* player, std::filesystem::path clipRoot) {
    player_ = player;
    clipRoot_ = std::move(clipRoot);
}

std::filesystem::path Audio::FileOf(std::string_view path) {
    std::string withExtension(path);
    // Any dot suffix in the last part counts as an extension: "Sounds/Click" gains .wav, while
    // "Sounds/Click.ogg" stays as it is.
    if (!std::filesystem::path(withExtension).has_extension()) {
        withExtension += ".wav";
    }
    // The resource store's rule keeps the path inside the folder.
    return ResourceStore(clipRoot_).FileOf(withExtension);
}

std::unique_ptr<AudioClip> Audio::LoadClip(std::string_view path) {
    const std::filesystem::path file = FileOf(path);
    // Checked before the player is asked, so a path outside the folder gets its own warning and
    // the player never receives an empty file name.
    if (file.empty()) {
        Log::Warning("sound clip \"" + std::string(path) +
                     "\" is outside the clip folder; that sound stays silent");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<AudioClip> clip = Player().LoadClip(file, &error);
    if (!clip) {
        Log::Warning("sound clip " + error + "; that sound stays silent");
    }
    return clip;
}

}  // namespace engine
