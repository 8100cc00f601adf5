// RegularFile: only a regular file within its cap is read; anything else is refused at once.
#include "engine/core/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Reads files through a small cap and checks what is accepted, what is refused and the words given
// for it. The cap of 1024 bytes carries a description that ends up in the refusal, as "the 1 KiB a
// test file may be". A Reading converts to true when it has text; otherwise it carries a fault and
// a reason.
constexpr FileCap kSmall{1024, "a test file"};

TEST(RegularFile, ReadsAWholeFileUpToItsCap) {
    tests::TempFolder folder("regular-file");
    // An empty file is a successful reading with empty text, and a file of exactly 1024 bytes
    // still fits, so the cap is inclusive.
    for (std::size_t size : {std::size_t{0}, std::size_t{1000}, kSmall.Bytes}) {
        const auto file = folder.Path() / ("f" + std::to_string(size));
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before it is read.
        std::ofstream(file, std::ios::binary) << std::string(size, 'x');
        const RegularFile::Reading reading = RegularFile::Read(file, kSmall);
        ASSERT_TRUE(reading) << reading.Reason;
        EXPECT_EQ(reading.Text->size(), size);
    }
}

// Each of these hung or read without end before: a FIFO with no writer, an endless device.
TEST(RegularFile, RefusesWhatIsNoRegularFileOrTooLargeAtOnce) {
    tests::TempFolder folder("regular-file");
    const auto fifo = folder.Path() / "pipe.json";
    // Nobody opens the pipe for writing, so a plain blocking open for reading would wait here for
    // good.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto large = folder.Path() / "large.json";
    std::ofstream(large, std::ios::binary) << std::string(kSmall.Bytes + 1, ' ');
    // /dev/null is refused for its kind, though reading it would end at once. The last row uses a
    // regular file as if it were a folder, and that counts as missing just like an absent name.
    const struct {
        std::filesystem::path file;
        RegularFile::Fault why;
        std::string reason;
    } cases[] = {
        {fifo, RegularFile::Fault::NotRegular, "is a FIFO, not a regular file"},
        {"/dev/zero", RegularFile::Fault::NotRegular, "is a character device, not a regular file"},
        {"/dev/null", RegularFile::Fault::NotRegular, "is a character device, not a regular file"},
        {folder.Path(), RegularFile::Fault::NotRegular, "is a folder, not a regular file"},
        {large, RegularFile::Fault::TooLarge, "is larger than the 1 KiB a test file may be"},
        {folder.Path() / "absent.json", RegularFile::Fault::Missing, "missing file"},
        {large / "below", RegularFile::Fault::Missing, "missing file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const RegularFile::Reading reading = RegularFile::Read(c.file, kSmall);
        EXPECT_FALSE(reading);
        EXPECT_EQ(reading.Why, c.why);
        EXPECT_EQ(reading.Reason, c.reason);
    }
}

TEST(RegularFile, SizesAreShownInTheirLargestWholeUnit) {
    // A size moves to a larger unit only when it fills it: 512 * 1024 bytes stay in KiB, being
    // half a MiB, and 300 bytes are below one KiB.
    EXPECT_EQ(RegularFile::SizeText(4 * ReadLimits::kMiB), "4 MiB");
    EXPECT_EQ(RegularFile::SizeText(512 * 1024), "512 KiB");
    EXPECT_EQ(RegularFile::SizeText(300), "300 bytes");
}

}  // namespace
}  // namespace engine
