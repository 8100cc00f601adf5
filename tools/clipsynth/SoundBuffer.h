// SoundBuffer: a mono sound being synthesised: notes made of partials with their envelopes,
// and filtered noise, mixed into one buffer and turned into a WAV file at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/WavFile.h"

namespace tools {

class SoundBuffer {
public:
    static constexpr int kSampleRate = 44100;

    // One sine component of a note, at `Ratio` times the note's frequency.
    struct Partial {
        float Ratio = 1;
        float Amplitude = 1;
        // Seconds to fall to 1/e on top of the note's own decay; 0 adds none.
        float Decay = 0;
    };

    struct Note {
        float Start = 0;
        // Seconds from the start to the end of the release.
        float Length = 0.2f;
        float Frequency = 440;
        float Amplitude = 0.5f;
        float Attack = 0.005f;
        float Release = 0.03f;
        // Seconds to fall to 1/e; 0 holds the level until the release.
        float Decay = 0;
        // The pitch starts at GlideFrom times Frequency and reaches it after GlideTime.
        float GlideFrom = 1;
        float GlideTime = 0;
        float VibratoDepth = 0;
        float VibratoRate = 0;
        std::vector<Partial> Partials{{1, 1, 0}};
    };

    struct Noise {
        float Start = 0;
        float Length = 0.05f;
        float Amplitude = 0.2f;
        float Attack = 0.001f;
        float Decay = 0.01f;
        // One-pole smoothing from 0 (none) towards 1 (dark); HighPass keeps what it removes.
        float Smoothing = 0.5f;
        bool HighPass = false;
        std::uint32_t Seed = 1;
    };

    explicit SoundBuffer(float seconds);

    void Add(const Note& note);
    void Add(const Noise& noise);
    // Scales the mix to `peak` (of full scale), removes any offset and fades the last
    // milliseconds out, so the clip neither clips nor ends with a click.
    engine::WavFile ToWav(float peak) const;

private:
    std::vector<float> samples_;
};

}  // namespace tools
