// Audio: the process-wide audio player and the folder the sound clips are read from. The
// application installs both at start-up (the clips are made at build time, so their folder is
// the build's assets folder, not the source one); with no player installed, sounds are silent.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;
class AudioPlayer;

class Audio {
public:
    // The installed player, or a silent one.
    static AudioPlayer& Player();
    // Both must outlive every clip and voice made through them; nullptr uninstalls the player.
    static void Install(AudioPlayer* player, std::filesystem::path clipRoot);

    // The file behind a clip's resource path ("Sounds/Click" is Sounds/Click.wav under the clip
    // folder); empty for a path that leaves the folder.
    static std::filesystem::path FileOf(std::string_view path);
    // The clip, or nullptr after one warning that names the file: that sound stays silent.
    static std::unique_ptr<AudioClip> LoadClip(std::string_view path);

private:
    static inline AudioPlayer* player_ = nullptr;
    static inline std::filesystem::path clipRoot_;
};

}  // namespace engine
