// AudioClip: a sound loaded by an AudioPlayer, ready to play on any of that player's voices.
// Clips are named by resource path under the clip folder that Platform holds with the player.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

namespace engine {

class AudioClip {
public:
    AudioClip(std::filesystem::path file, float duration)
        : file_(std::move(file)), duration_(duration) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    virtual ~AudioClip() = default;

    // The file behind a clip's resource path ("Sounds/Click" is Sounds/Click.wav under the clip
    // folder); empty for a path that leaves the folder.
    static std::filesystem::path FileOf(std::string_view path);
    // The clip, loaded by the installed player, or nullptr after one warning that names the
    // file: that sound stays silent.
    static std::unique_ptr<AudioClip> Load(std::string_view path);

    // The file it was loaded from, for messages.
    const std::filesystem::path& File() const { return file_; }
    float Duration() const { return duration_; }

private:
    std::filesystem::path file_;
    float duration_;
};

}  // namespace engine
