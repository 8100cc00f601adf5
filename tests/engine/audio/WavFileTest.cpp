// WavFile: what is written reads back the same, and every kind of broken file is refused with
// a message naming the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AudioTestFolder.h"
#include "engine/audio/WavFile.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as given, and opening the stream empties a file that is already
// there. The stream closes on return, so the file is complete before a test reads it.
void PutBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> GetBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators take every byte, whitespace included; a file that can't be opened
    // gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WavFile, WrittenFileReadsBackWithItsFormatAndSamples) {
    AudioTestFolder folder;
    WavFile stereo;
    stereo.SampleRate = 22050;
    stereo.Channels = 2;
    // Both ends of the 16-bit range and some negative values show a mistake in sign or byte order.
    // Six samples over two channels make 3 frames.
    stereo.Samples = {0, -1, 32767, -32768, 1234, -4321};
    std::string error;
    ASSERT_TRUE(stereo.Write(folder.Path() / "a.wav", &error)) << error;

    const auto read = WavFile::Read(folder.Path() / "a.wav", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->SampleRate, 22050);
    EXPECT_EQ(read->Channels, 2);
    EXPECT_EQ(read->Samples, stereo.Samples);
    EXPECT_EQ(read->FrameCount(), 3u);
    EXPECT_FLOAT_EQ(read->Duration(), 3.0f / 22050);
    // A 44-byte header and six samples of 2 bytes give 56 bytes. The fixed offsets in the tests
    // below depend on this header size.
    EXPECT_EQ(GetBytes(folder.Path() / "a.wav").size(), 44u + 12u);
}

TEST(WavFile, ChunksBeforeTheDataAreSkipped) {
    AudioTestFolder folder;
    const auto file = folder.Path() / "list.wav";
    WavFile mono = AudioTestFolder::Tone(0.01f);
    std::string error;
    ASSERT_TRUE(mono.Write(file, &error));
    std::vector<unsigned char> bytes = GetBytes(file);
    // An odd-sized LIST chunk (padded to even) between "fmt " and "data".
    const std::vector<unsigned char> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The data chunk starts at byte 36, after 12 bytes of RIFF header and 24 of format chunk. The
    // inserted chunk declares 3 bytes but takes up 4, so a reader that skips just 3 lands on the
    // padding and misses "data". The RIFF size in front stays as it was, and Read must accept
    // that.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    PutBytes(file, bytes);

    const auto read = WavFile::Read(file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Samples, mono.Samples);
}

TEST(WavFile, BrokenFilesAreRefusedNamingTheFile) {
    AudioTestFolder folder;
    const auto good = folder.WriteTone("good.wav", 0.01f);
    // This holds the whole file, samples included; only the case without data cuts it down to the
    // first 36 bytes.
    const std::vector<unsigned char> header = GetBytes(good);
    // Overwrites bytes in a copy without changing its length, so `at` plus the size of `with` must
    // stay within the file.
    auto changed = [&](std::size_t at, std::vector<unsigned char> with) {
        std::vector<unsigned char> bytes = header;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(at));
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* why;
    };
    // Each patch breaks one header field: the format tag at 20, the channels at 22, the bits per
    // sample at 34 or the data size at 40. That size is little-endian, so it reads as 2147483647
    // bytes, far more than the file has. The patch at 12 turns the format chunk into an empty data
    // chunk, so data comes before any format.
    const std::vector<Case> cases{
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "no RIFF/WAVE header"},
        {"float.wav", changed(20, {3, 0}), "not 16-bit PCM"},
        {"eightbit.wav", changed(34, {8, 0}), "not 16-bit PCM"},
        {"nochannels.wav", changed(22, {0, 0}), "out of range"},
        {"long.wav", changed(40, {0xff, 0xff, 0xff, 0x7f}), "past the end"},
        {"nodata.wav", std::vector<unsigned char>(header.begin(), header.begin() + 36),
         "no data chunk"},
        {"dataFirst.wav", changed(12, {'d', 'a', 't', 'a', 0, 0, 0, 0}), "before the format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder.Path() / c.name;
        PutBytes(file, c.bytes);
        std::string error;
        EXPECT_FALSE(WavFile::Read(file, &error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(WavFile::Read(folder.Path() / "absent.wav", &error));
    EXPECT_NE(error.find("absent.wav: missing file"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
