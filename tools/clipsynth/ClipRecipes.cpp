// ClipRecipes: the notes, partials and noise of each clip.
#include "tools/clipsynth/ClipRecipes.h"

#include "tools/clipsynth/SoundBuffer.h"

namespace tools {
namespace {

using Note = SoundBuffer::Note;
using Noise = SoundBuffer::Noise;
using Partial = SoundBuffer::Partial;

// Every clip peaks a little below full scale, so none is louder than another by accident.
constexpr float kPeak = 0.8f;

// Equal-tempered pitches used by the recipes.
constexpr float kE4 = 329.63f;
constexpr float kF4 = 349.23f;
constexpr float kFs4 = 369.99f;
constexpr float kG4 = 392.00f;
constexpr float kC5 = 523.25f;
constexpr float kCs5 = 554.37f;
constexpr float kE5 = 659.25f;
constexpr float kG5 = 783.99f;
constexpr float kA5 = 880.00f;
constexpr float kC6 = 1046.50f;
constexpr float kD6 = 1174.66f;
constexpr float kE6 = 1318.51f;
constexpr float kD7 = 2349.32f;

// A rounded, flute-like tone: odd harmonics falling away quickly.
const std::vector<Partial> kSoft{{1, 1, 0}, {3, 0.11f, 0}, {5, 0.04f, 0}};
// A struck metal bar: inharmonic partials, the high ones dying first.
const std::vector<Partial> kChime{
    {1, 1, 0}, {2.0f, 0.5f, 0.45f}, {2.76f, 0.4f, 0.25f}, {5.4f, 0.2f, 0.1f}};
// A bell with its low hum and minor-third partial, as church and station bells have.
const std::vector<Partial> kBell{{0.5f, 0.45f, 0.9f}, {1, 1, 0},          {1.2f, 0.5f, 0.6f},
                                 {1.5f, 0.35f, 0.4f}, {2.0f, 0.3f, 0.3f}, {2.74f, 0.15f, 0.15f}};
// A mellow reed: all harmonics, falling off gently.
const std::vector<Partial> kReed{{1, 1, 0}, {2, 0.45f, 0}, {3, 0.25f, 0}, {4, 0.12f, 0}};

// A short, bright tick with a noise transient for the press of a button.
engine::WavFile Click() {
    SoundBuffer sound(0.07f);
    sound.Add(Note{.Length = 0.06f,
                   .Frequency = 2200,
                   .Amplitude = 0.6f,
                   .Attack = 0.0008f,
                   .Release = 0.01f,
                   .Decay = 0.012f,
                   .Partials = {{1, 1, 0}, {1.5f, 0.4f, 0.006f}}});
    sound.Add(Noise{.Length = 0.01f,
                    .Amplitude = 0.3f,
                    .Attack = 0.0003f,
                    .Decay = 0.002f,
                    .Smoothing = 0.3f,
                    .HighPass = true,
                    .Seed = 7});
    return sound.ToWav(kPeak);
}

// A rising major arpeggio ending on a held, sparkling top note.
engine::WavFile Win() {
    SoundBuffer sound(1.2f);
    const float steps[] = {kC5, kE5, kG5};
    for (int i = 0; i < 3; ++i) {
        sound.Add(Note{.Start = 0.11f * static_cast<float>(i),
                       .Length = 0.3f,
                       .Frequency = steps[i],
                       .Amplitude = 0.45f,
                       .Attack = 0.004f,
                       .Release = 0.06f,
                       .Decay = 0.25f,
                       .Partials = kSoft});
    }
    sound.Add(Note{.Start = 0.33f,
                   .Length = 0.85f,
                   .Frequency = kC6,
                   .Amplitude = 0.5f,
                   .Attack = 0.004f,
                   .Release = 0.2f,
                   .Decay = 0.45f,
                   .Partials = {{1, 1, 0}, {3, 0.1f, 0}, {4, 0.1f, 0.1f}}});
    sound.Add(Note{.Start = 0.33f,
                   .Length = 0.7f,
                   .Frequency = kE6,
                   .Amplitude = 0.15f,
                   .Attack = 0.01f,
                   .Release = 0.2f,
                   .Decay = 0.3f,
                   .Partials = kChime});
    return sound.ToWav(kPeak);
}

// Four falling semitones, the last one held and wavering.
engine::WavFile Lose() {
    SoundBuffer sound(1.15f);
    const float steps[] = {kG4, kFs4, kF4};
    for (int i = 0; i < 3; ++i) {
        sound.Add(Note{.Start = 0.22f * static_cast<float>(i),
                       .Length = 0.24f,
                       .Frequency = steps[i],
                       .Amplitude = 0.45f,
                       .Attack = 0.02f,
                       .Release = 0.06f,
                       .GlideFrom = 1.02f,
                       .GlideTime = 0.04f,
                       .Partials = kReed});
    }
    sound.Add(Note{.Start = 0.66f,
                   .Length = 0.48f,
                   .Frequency = kE4,
                   .Amplitude = 0.45f,
                   .Attack = 0.02f,
                   .Release = 0.2f,
                   .Decay = 0.5f,
                   .GlideFrom = 1.02f,
                   .GlideTime = 0.04f,
                   .VibratoDepth = 0.012f,
                   .VibratoRate = 5.5f,
                   .Partials = kReed});
    return sound.ToWav(kPeak);
}

// A quick rising pip over a soft wooden knock: a box lands in a wagon.
engine::WavFile BoxPick() {
    SoundBuffer sound(0.17f);
    sound.Add(Note{.Length = 0.15f,
                   .Frequency = 1600,
                   .Amplitude = 0.5f,
                   .Attack = 0.002f,
                   .Release = 0.03f,
                   .Decay = 0.05f,
                   .GlideFrom = 0.7f,
                   .GlideTime = 0.05f,
                   .Partials = {{1, 1, 0}, {2, 0.25f, 0.03f}}});
    sound.Add(Note{.Length = 0.05f,
                   .Frequency = 180,
                   .Amplitude = 0.4f,
                   .Attack = 0.001f,
                   .Release = 0.01f,
                   .Decay = 0.012f});
    sound.Add(Noise{.Length = 0.02f,
                    .Amplitude = 0.15f,
                    .Attack = 0.0005f,
                    .Decay = 0.005f,
                    .Smoothing = 0.8f,
                    .Seed = 11});
    return sound.ToWav(kPeak);
}

// Two chime strokes a fourth apart, with a faint high shimmer: a train is full.
engine::WavFile TrainComplete() {
    SoundBuffer sound(0.95f);
    sound.Add(Note{.Length = 0.8f,
                   .Frequency = kA5,
                   .Amplitude = 0.45f,
                   .Attack = 0.002f,
                   .Release = 0.15f,
                   .Decay = 0.35f,
                   .Partials = kChime});
    sound.Add(Note{.Start = 0.14f,
                   .Length = 0.8f,
                   .Frequency = kD6,
                   .Amplitude = 0.5f,
                   .Attack = 0.002f,
                   .Release = 0.2f,
                   .Decay = 0.35f,
                   .Partials = kChime});
    sound.Add(Note{.Start = 0.14f,
                   .Length = 0.5f,
                   .Frequency = kD7,
                   .Amplitude = 0.06f,
                   .Attack = 0.01f,
                   .Release = 0.15f,
                   .Decay = 0.15f});
    return sound.ToWav(kPeak);
}

// A steam whistle: a major chord that swells up to pitch, wavers and dies away, with breath.
engine::WavFile TrainStart() {
    SoundBuffer sound(0.9f);
    for (const float pitch : {kCs5, kE5, kA5}) {
        sound.Add(Note{.Length = 0.88f,
                       .Frequency = pitch,
                       .Amplitude = 0.3f,
                       .Attack = 0.06f,
                       .Release = 0.22f,
                       .GlideFrom = 0.94f,
                       .GlideTime = 0.1f,
                       .VibratoDepth = 0.004f,
                       .VibratoRate = 5,
                       .Partials = {{1, 1, 0}, {2, 0.15f, 0}}});
    }
    sound.Add(Noise{.Length = 0.88f,
                    .Amplitude = 0.12f,
                    .Attack = 0.05f,
                    .Decay = 0.35f,
                    .Smoothing = 0.2f,
                    .HighPass = true,
                    .Seed = 23});
    return sound.ToWav(kPeak);
}

// A station bell struck twice: the train has arrived.
engine::WavFile TrainFinish() {
    SoundBuffer sound(1.4f);
    for (const float start : {0.0f, 0.32f}) {
        sound.Add(Note{.Start = start,
                       .Length = 1.05f,
                       .Frequency = kE5,
                       .Amplitude = 0.45f,
                       .Attack = 0.002f,
                       .Release = 0.25f,
                       .Decay = 0.6f,
                       .Partials = kBell});
    }
    return sound.ToWav(kPeak);
}

}  // namespace

std::vector<SynthesisedClip> SynthesiseClips() {
    return {
        {"Click", Click()},
        {"Win", Win()},
        {"Lose", Lose()},
        {"BoxPick", BoxPick()},
        {"TrainComplete", TrainComplete()},
        {"TrainStart", TrainStart()},
        {"TrainFinish", TrainFinish()},
    };
}

}  // namespace tools
