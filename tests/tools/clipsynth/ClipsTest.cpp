// The synthesised clips: the build wrote all seven as canonical 16-bit mono WAV files, each is
// short, audible without clipping, starts and ends quietly, and sounds unlike the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "tools/clipsynth/ClipRecipes.h"

namespace tools {
namespace {

// Checks the sound files in the build's assets folder in two ways: as raw bytes, where the header
// is read field by field, and as decoded samples, which the fixture loads afresh for each test.
// The decoded clips stand in the order of kNames, so one index names the same sound in both lists.
// The level test works on samples scaled to -1..1, while the likeness test turns a clip into a
// spectrum, then into a unit vector of band loudness, and compares those vectors pair by pair. The
// last test makes the clips again in memory and compares them sample by sample.
const std::filesystem::path kSounds = std::filesystem::path(RAILBOX_BUILD_ASSETS_DIR) / "Sounds";
// Named as the game's sound types, in their order.
const std::vector<std::string> kNames{"Click",         "Win",        "Lose",       "BoxPick",
                                      "TrainComplete", "TrainStart", "TrainFinish"};

std::vector<float> Normalised(const engine::WavFile& wav) {
    std::vector<float> out;
    out.reserve(wav.Samples.size());
    for (std::int16_t s : wav.Samples) {
        // Dividing by 32768 maps the lowest sample, -32768, to exactly -1 and the highest, 32767,
        // to just under 1.
        out.push_back(static_cast<float>(s) / 32768.0f);
    }
    return out;
}

// Spectrum of the whole clip (radix-2 FFT of the zero-padded samples).
std::vector<double> Magnitudes(const engine::WavFile& wav) {
    // The passes below double their length up to the full size, so it has to be a power of two:
    // 10000 samples give 16384, with the rest left at zero.
    std::size_t size = 1;
    while (size < wav.Samples.size()) {
        size <<= 1;
    }
    std::vector<std::complex<double>> bins(size);
    for (std::size_t i = 0; i < wav.Samples.size(); ++i) {
        bins[i] = wav.Samples[i] / 32768.0;
    }
    // Puts the samples in bit-reversed order, which the in-place passes need. j counts like i but
    // carries from the top bit down: for size 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping just when
    // i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(bins[i], bins[j]);
        }
    }
    // Each pass joins pairs of half-length spectra into one of twice the length; w is the root of
    // unity for k, advanced by one multiplication per step.
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < size; i += length) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = bins[i + k];
                const std::complex<double> v = bins[i + k + length / 2] * w;
                bins[i + k] = u + v;
                bins[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
    // Real samples have a mirrored spectrum, so the lower half holds what is needed.
    std::vector<double> magnitudes(size / 2);
    for (std::size_t k = 0; k < size / 2; ++k) {
        magnitudes[k] = std::abs(bins[k]);
    }
    return magnitudes;
}

// The clip's spectral fingerprint: the loudness of 36 third-octave bands from 80 Hz to
// 20 kHz, scaled to unit length, so pitch and timbre count and overall level does not.
std::vector<double> Fingerprint(const engine::WavFile& wav) {
    const std::vector<double> magnitudes = Magnitudes(wav);
    const double hertzPerBin = wav.SampleRate / (2.0 * static_cast<double>(magnitudes.size()));
    std::vector<double> bands(36, 0.0);
    for (std::size_t k = 1; k < magnitudes.size(); ++k) {
        // Three bands make an octave: 80 Hz is 0, 160 Hz is 3, and 440 Hz gives 7.4, so band 7.
        // Lower pitches come out negative and are dropped before the cast to an index.
        const double band = 3 * std::log2(static_cast<double>(k) * hertzPerBin / 80.0);
        if (band >= 0 && band < static_cast<double>(bands.size())) {
            bands[static_cast<std::size_t>(band)] += magnitudes[k] * magnitudes[k];
        }
    }
    double length = 0;
    for (double& b : bands) {
        b = std::sqrt(b);
        length += b * b;
    }
    length = std::sqrt(length);
    for (double& b : bands) {
        b /= length;
    }
    return bands;
}

class BuiltClips : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& name : kNames) {
            std::string error;
            auto wav = engine::WavFile::Read(kSounds / (name + ".wav"), &error);
            // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on
            // one clip per name.
            ASSERT_TRUE(wav) << error;
            clips.push_back(std::move(*wav));
        }
    }

    std::vector<engine::WavFile> clips;
};

TEST_F(BuiltClips, EachIsACanonicalMono16BitWavFile) {
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        std::ifstream in(kSounds / (name + ".wav"), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 44u);
        auto u32 = [&](std::size_t at) {
            // Reads little-endian whatever the host: 44100 is stored as 44 AC 00 00. The top byte
            // is widened to unsigned first, so that its shift does not reach a sign bit.
            return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                   static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        };
        auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
        EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
        EXPECT_EQ(u32(4), bytes.size() - 8);
        EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(u32(16), 16u);
        EXPECT_EQ(u16(20), 1);  // PCM
        EXPECT_EQ(u16(22), 1);  // mono
        EXPECT_EQ(u32(24), 44100u);
        EXPECT_EQ(u32(28), 44100u * 2);
        EXPECT_EQ(u16(32), 2);
        EXPECT_EQ(u16(34), 16);
        EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
        // The data chunk runs to the end of the file, so nothing may follow the samples.
        EXPECT_EQ(u32(40), bytes.size() - 44);
    }
}

TEST_F(BuiltClips, ClickAndBoxPickAreBriefAndTheOthersUnderOneAndAHalfSeconds) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE(kNames[i]);
        const float seconds = clips[i].Duration();
        const bool brief = kNames[i] == "Click" || kNames[i] == "BoxPick";
        EXPECT_GT(seconds, brief ? 0.03f : 0.5f);
        EXPECT_LT(seconds, brief ? 0.25f : 1.5f);
    }
}

TEST_F(BuiltClips, EachIsAudibleWithoutClippingOrOffsetAndStartsAndEndsQuietly) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE(kNames[i]);
        const std::vector<float> x = Normalised(clips[i]);
        double energy = 0;
        double sum = 0;
        float peak = 0;
        for (float s : x) {
            energy += s * s;
            sum += s;
            peak = std::max(peak, std::abs(s));
        }
        const double rms = std::sqrt(energy / static_cast<double>(x.size()));
        EXPECT_GT(rms, 0.05);
        EXPECT_NEAR(peak, 0.8f, 0.01f);
        EXPECT_LT(std::abs(sum / static_cast<double>(x.size())), 1e-3);
        EXPECT_LT(std::abs(x.front()), 0.05f);
        EXPECT_LT(std::abs(x.back()), 1e-3f);
    }
}

TEST_F(BuiltClips, NoTwoSoundAlike) {
    std::vector<std::vector<double>> prints;
    for (const engine::WavFile& clip : clips) {
        prints.push_back(Fingerprint(clip));
    }
    for (std::size_t a = 0; a < prints.size(); ++a) {
        for (std::size_t b = a + 1; b < prints.size(); ++b) {
            double similarity = 0;
            for (std::size_t k = 0; k < prints[a].size(); ++k) {
                // Both vectors have length 1 and no negative entries, so the sum runs from 0, for
                // no band in common, to 1, for the same balance of bands.
                similarity += prints[a][k] * prints[b][k];
            }
            EXPECT_LT(similarity, 0.8) << kNames[a] << " and " << kNames[b];
        }
    }
}

TEST_F(BuiltClips, TheBuildWroteWhatTheRecipesMakeEveryTime) {
    const std::vector<SynthesisedClip> made = SynthesiseClips();
    ASSERT_EQ(made.size(), kNames.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(kNames[i]);
        EXPECT_EQ(made[i].Name, kNames[i]);
        EXPECT_EQ(made[i].Wav.Samples, clips[i].Samples);
    }
}

}  // namespace
}  // namespace tools
