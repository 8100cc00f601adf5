// AudioTestFolder: a temporary folder for clip files, and a way to put a short tone into it as
// a WAV file.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/audio/WavFile.h"
#include "tests/support/TempFolder.h"

namespace engine {

class AudioTestFolder : public tests::TempFolder {
public:
    AudioTestFolder() : TempFolder("audio") {}

    static WavFile Tone(float seconds, int sampleRate = 8000) {
        WavFile wav;
        wav.SampleRate = sampleRate;
        const int frames = static_cast<int>(seconds * static_cast<float>(sampleRate));
        for (int i = 0; i < frames; ++i) {
            wav.Samples.push_back(static_cast<std::int16_t>(8000 * std::sin(0.2 * i)));
        }
        return wav;
    }

    // Writes a tone of `seconds` at the relative path and returns the file.
    std::filesystem::path WriteTone(const std::string& relative, float seconds) const {
        const std::filesystem::path file = Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::string error;
        EXPECT_TRUE(Tone(seconds).Write(file, &error)) << error;
        return file;
    }
};

}  // namespace engine
