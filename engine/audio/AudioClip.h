// AudioClip: a sound loaded by an AudioPlayer, ready to play on any of that player's voices.
#pragma once

#include <filesystem>
#include <utility>

namespace engine {

class AudioClip {
public:
    AudioClip(std::filesystem::path file, float duration)
        : file_(std::move(file)), duration_(duration) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    virtual ~AudioClip() = default;

    // The file it was loaded from, for messages.
    const std::filesystem::path& File() const { return file_; }
    float Duration() const { return duration_; }

private:
    std::filesystem::path file_;
    float duration_;
};

}  // namespace engine
