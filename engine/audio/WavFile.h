// WavFile: a 16-bit PCM WAV file in memory, the format of the game's sound clips.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WavFile {
    int SampleRate = 44100;
    int Channels = 1;
    // Interleaved frames: one sample per channel each.
    std::vector<std::int16_t> Samples;

    std::size_t FrameCount() const;
    float Duration() const;

    // The file's sound, or nothing with `error` naming the file and what is wrong with it.
    static std::optional<WavFile> Read(const std::filesystem::path& file, std::string* error);
    // Writes a canonical 44-byte header and the samples; false with `error` naming the file.
    bool Write(const std::filesystem::path& file, std::string* error) const;
};

}  // namespace engine
