// TerminalText: what a file's text may put on a terminal once escaped.
#include "engine/core/TerminalText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(TerminalText, WritesOutEveryControlAndEveryByteThatIsNotUtf8) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text", "Level 3: colour key 'Red'", "Level 3: colour key 'Red'"},
        {"the palette's symbols", "✚ ■ ▲", "✚ ■ ▲"},
        {"a recolouring escape", "Red\x1b[31mGreen", "Red\\x1b[31mGreen"},
        {"a window title", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"line breaks and tabs", "a\nb\rc\td", "a\\nb\\rc\\td"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
        {"DEL", "a\x7f", "a\\x7f"},
        {"a C1 control sequence introducer",
         "a\xc2\x9b"
         "31m",
         "a\\u009b31m"},
        {"a lone C1 byte",
         "a\x9b"
         "31m",
         "a\\x9b31m"},
        {"a truncated sequence", "a\xe2\x9c", "a\\xe2\\x9c"},
        {"an overlong escape", "a\xc0\x9b", "a\\xc0\\x9b"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond the last code point", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"the first printable beyond C1", "\xc2\xa0", "\xc2\xa0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText::Escape(c.text), c.shown) << c.name;
    }
}

// Log lines name files' fields and values: the terminal gets them escaped, a sink (a test's
// capture, the game's own readers of the log) gets the text as it was logged.
TEST(TerminalText, TheLogPrintsLinesEscapedAndHandsSinksTheTextAsItIs) {
    std::vector<std::string> sunk;
    Log::SetSink([&](LogLevel, std::string_view text) { sunk.emplace_back(text); });
    ::testing::internal::CaptureStderr();
    Log::Warning("colour key 'Red\x1b[2J' is not in palette");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    Log::SetSink({});
    EXPECT_NE(printed.find("colour key 'Red\\x1b[2J' is not in palette"), std::string::npos)
        << printed;
    EXPECT_EQ(sunk, std::vector<std::string>{"colour key 'Red\x1b[2J' is not in palette"});
}

}  // namespace
}  // namespace engine
