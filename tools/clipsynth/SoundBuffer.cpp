// SoundBuffer: additive synthesis with per-sample phase, so glides and vibrato stay smooth.
#include "tools/clipsynth/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// Used twice: as the release of noise bursts in Add and as the length of the tail fade in ToWav.
// At 44100 samples a second it covers 176 samples.
constexpr float kEndFadeSeconds = 0.004f;

// Attack ramp (smooth), exponential decay and linear release of a sound of `length` seconds.
float Envelope(float t, float length, float attack, float decay, float release) {
    // The attack is a quarter sine, steep at first and flat where it meets full level, so halfway
    // through it the level is already about 0.71. An attack of 0 starts at full level and avoids
    // the division.
    float level =
        attack > 0 && t < attack ? std::sin(0.5f * std::numbers::pi_v<float> * t / attack) : 1.0f;
    if (decay > 0) {
        // The decay counts from the start of the sound, not from the end of the attack, so a slow
        // attack never quite reaches 1: with attack 0.02 and decay 0.5 the level there is about
        // 0.96.
        level *= std::exp(-t / decay);
    }
    const float untilEnd = length - t;
    if (release > 0 && untilEnd < release) {
        level *= std::max(0.0f, untilEnd / release);
    }
    return level;
}

std::size_t SampleAt(float seconds) {
    // The fraction is cut off, and negative times become 0 because converting a negative float to
    // an unsigned type is undefined.
    return static_cast<std::size_t>(std::max(0.0f, seconds) * SoundBuffer::kSampleRate);
}

}  // namespace

SoundBuffer::SoundBuffer(float seconds) : samples_(SampleAt(seconds), 0.0f) {}

void SoundBuffer::Add(const Note& note) {
    const std::size_t first = SampleAt(note.Start);
    // Whatever runs past the end of the buffer is cut; a note starting beyond it leaves the loop
    // without a pass.
    const std::size_t last = std::min(samples_.size(), SampleAt(note.Start + note.Length));
    const float step = 1.0f / kSampleRate;
    double phase = 0;
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) * step;
        // The factor moves linearly: from 0.7 over 0.05 s it is 0.85 at 0.025 s, so a 1600 Hz note
        // sounds at 1360 Hz there.
        const float glide = note.GlideTime > 0 && t < note.GlideTime
                                ? note.GlideFrom + (1 - note.GlideFrom) * (t / note.GlideTime)
                                : 1.0f;
        const float vibrato = 1 + note.VibratoDepth * std::sin(kTwoPi * note.VibratoRate * t);
        // Phase counts cycles, not radians, and each partial scales it by its ratio. It is a
        // double because a long note adds tens of thousands of tiny steps.
        phase += static_cast<double>(note.Frequency * glide * vibrato * step);
        float value = 0;
        for (const Partial& partial : note.Partials) {
            // This multiplies with the note's decay, so the rates add: 0.006 s under a note decay
            // of 0.012 s falls to 1/e in 0.004 s.
            const float decay = partial.Decay > 0 ? std::exp(-t / partial.Decay) : 1.0f;
            value += partial.Amplitude * decay *
                     static_cast<float>(std::sin(kTwoPi * partial.Ratio * phase));
        }
        samples_[i] += note.Amplitude *
                       Envelope(t, note.Length, note.Attack, note.Decay, note.Release) * value;
    }
}

void SoundBuffer::Add(const Noise& noise) {
    const std::size_t first = SampleAt(noise.Start);
    const std::size_t last = std::min(samples_.size(), SampleAt(noise.Start + noise.Length));
    // xorshift32: the same seed gives the same clip on every build.
    std::uint32_t state = noise.Seed ? noise.Seed : 1;
    float smoothed = 0;
    for (std::size_t i = first; i < last; ++i) {
        // A zero state would stay zero through these three steps, which is why a seed of 0 is
        // replaced by 1.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 4294967295.0f * 2 - 1;
        smoothed += (1 - noise.Smoothing) * (white - smoothed);
        const float filtered = noise.HighPass ? white - smoothed : smoothed;
        const float t = static_cast<float>(i - first) / kSampleRate;
        samples_[i] += noise.Amplitude *
                       Envelope(t, noise.Length, noise.Attack, noise.Decay, kEndFadeSeconds) *
                       filtered;
    }
}

engine::WavFile SoundBuffer::ToWav(float peak) const {
    // Works on a copy, so the buffer stays unscaled and can take more sounds after a call.
    std::vector<float> mix = samples_;
    double sum = 0;
    for (float s : mix) {
        sum += s;
    }
    const float offset =
        mix.empty() ? 0 : static_cast<float>(sum / static_cast<double>(mix.size()));
    float loudest = 0;
    for (float& s : mix) {
        s -= offset;
        // Measured once the offset is gone, since removing it moves the peaks.
        loudest = std::max(loudest, std::abs(s));
    }
    const std::size_t fade = std::min(mix.size(), SampleAt(kEndFadeSeconds));
    for (std::size_t i = 0; i < fade; ++i) {
        // Counts back from the end: the last sample becomes 0 and the factor grows towards 1
        // further in.
        mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    // A silent mix has no peak to scale by and stays silent instead of dividing by zero.
    const float gain = loudest > 0 ? peak / loudest : 0;
    engine::WavFile wav;
    wav.SampleRate = kSampleRate;
    wav.Channels = 1;
    wav.Samples.reserve(mix.size());
    for (float s : mix) {
        // The clamp keeps the rounded value within 16 bits even for a peak above 1. A sample at a
        // peak of 0.8 becomes 26214.
        const float scaled = std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f;
        wav.Samples.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return wav;
}

}  // namespace tools
