// WavFile: reading walks the RIFF chunks, so files with extra chunks (LIST, fact) still load.
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/AtomicFile.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {

constexpr int kBitsPerSample = 16;
constexpr std::uint16_t kPcmFormat = 1;
constexpr int kMaxChannels = 8;

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// Assembles little-endian bytes one at a time, so neither the host's byte order nor the pointer's
// alignment matters. The casts come before the shifts because a high byte of 128 or more would
// overflow a signed int.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const unsigned char* p) {
    // The bytes 44 AC give 0xAC44, which is 44100.
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void PutU16(std::vector<unsigned char>& out, std::uint16_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::size_t WavFile::FrameCount() const {
    return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
}

float WavFile::Duration() const {
    return SampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(SampleRate) : 0;
}

std::optional<WavFile> WavFile::Read(const std::filesystem::path& file, std::string* error) {
    const RegularFile::Reading reading = RegularFile::Read(file, ReadLimits::kSound);
    if (!reading) {
        SetError(error, file.string() + ": " + reading.Reason);
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes(reading.Text->begin(), reading.Text->end());
    // Gives every format error the same wording and returns the empty result, so each check below
    // can leave in one statement.
    const auto fail = [&](const std::string& why) {
        SetError(error, file.string() + ": not a 16-bit PCM WAV file (" + why + ")");
        return std::nullopt;
    };
    // The size test comes first, as the comparisons read up to byte 12. The length stored in bytes
    // 4 to 7 is not checked.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("no RIFF/WAVE header");
    }
    WavFile wav;
    bool haveFormat = false;
    std::size_t at = 12;
    // Runs while a whole chunk header fits; fewer than 8 trailing bytes are ignored. A pad byte
    // missing at the end of the file puts at one past the end, which also ends the loop.
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = ReadU32(chunk + 4);
        const std::size_t body = at + 8;
        // Subtracting cannot wrap, since the loop condition ensures body is within the file,
        // whereas adding size to body could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            return fail("a chunk runs past the end of the file");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16. A longer format chunk is accepted and its
            // extra bytes are skipped.
            if (size < 16) {
                return fail("the format chunk is too short");
            }
            const unsigned char* f = bytes.data() + body;
            if (ReadU16(f) != kPcmFormat || ReadU16(f + 14) != kBitsPerSample) {
                return fail("the samples are not 16-bit PCM");
            }
            wav.Channels = ReadU16(f + 2);
            // A rate too large for int turns negative here and is refused by the range check.
            wav.SampleRate = static_cast<int>(ReadU32(f + 4));
            if (wav.Channels < 1 || wav.Channels > kMaxChannels || wav.SampleRate <= 0) {
                return fail("channel count or sample rate out of range");
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The channel count is needed to cut the samples to whole frames.
            if (!haveFormat) {
                return fail("the data chunk comes before the format chunk");
            }
            // An odd last byte and an incomplete last frame are dropped: 11 bytes of stereo hold 5
            // samples, of which 4 are kept as 2 frames.
            const std::size_t count = size / sizeof(std::int16_t);
            wav.Samples.resize(count - count % static_cast<std::size_t>(wav.Channels));
            for (std::size_t i = 0; i < wav.Samples.size(); ++i) {
                wav.Samples[i] = static_cast<std::int16_t>(ReadU16(bytes.data() + body + 2 * i));
            }
            // The first data chunk ends the reading; whatever follows it is not looked at.
            return wav;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

bool WavFile::Write(const std::filesystem::path& file, std::string* error) const {
    // The same limits as in Read, checked before any file is touched.
    if (Channels < 1 || Channels > kMaxChannels || SampleRate <= 0) {
        SetError(error, file.string() + ": channel count or sample rate out of range");
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(Samples.size() * sizeof(std::int16_t));
    // Bytes per frame: 4 for stereo, which at 44100 Hz makes the byte rate below 176400.
    const auto blockAlign = static_cast<std::uint16_t>(Channels * kBitsPerSample / 8);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples. For 1000 samples that is 2036, in a file of 2044 bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kPcmFormat);
    PutU16(out, static_cast<std::uint16_t>(Channels));
    PutU32(out, static_cast<std::uint32_t>(SampleRate));
    PutU32(out, static_cast<std::uint32_t>(SampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    // Two bytes per sample keep this even, so no pad byte is needed.
    PutU32(out, dataBytes);
    for (std::int16_t sample : Samples) {
        // The cast keeps the bit pattern, so -2 is stored as FE FF and Read's cast back restores
        // it.
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    return AtomicFile::Write(
        file, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()), error);
}

}  // namespace engine
