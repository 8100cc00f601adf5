// Web links: only http and https links are handed on, whatever the case of their scheme;
// anything else is refused with an error naming it. The headless device logs what it is asked
// to open, and a device can be handed another opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BasicDevice.h"
#include "engine/platform/LinkOpener.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/RecordingLinkOpener.h"

namespace engine {
namespace {

// Links go through an opener's Open, and the tests compare its return value, what reached the
// recording opener and what was logged meanwhile. LinesAt keeps the logged order and compares
// whole texts, so a doubled or reworded message fails too.
std::vector<std::string> LinesAt(const LogCapture& log, LogLevel level) {
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Lines()) {
        if (line.level == level) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

TEST(LinkOpener, WebLinksAreHandedOn) {
    for (const char* url : {"https://railbox.example/privacy", "http://example.com",
                            "HTTPS://Example.com/a?b=c#d", "Http://x"}) {
        SCOPED_TRACE(url);
        tests::RecordingLinkOpener opener;
        LogCapture log;
        EXPECT_TRUE(opener.Open(url));
        EXPECT_EQ(opener.Opened, std::vector<std::string>{url});
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(LinkOpener, AnythingElseIsRefusedByName) {
    for (const char* url :
         {"", "https://", "http:/example.com", "file:///etc/passwd", "javascript:alert(1)",
          "mailto:someone@example.com", "ftp://example.com", "httpx://example.com", "example.com",
          "https://exa mple.com", " https://example.com", "https://example.com\n",
          "https://example.com/\x7f"}) {
        SCOPED_TRACE(url);
        tests::RecordingLinkOpener opener;
        LogCapture log;
        EXPECT_FALSE(opener.Open(url));
        EXPECT_TRUE(opener.Opened.empty());
        EXPECT_EQ(LinesAt(log, LogLevel::Error),
                  std::vector<std::string>{"Link \"" + std::string(url) +
                                           "\" refused: only http and https links are opened"});
    }
}

TEST(LinkOpener, AHeadlessDeviceLogsTheLinkAndTakesAnotherOpener) {
    BasicDevice device("test");
    {
        LogCapture log;
        // Open reports success although the link is only logged.
        EXPECT_TRUE(device.Links().Open("https://example.com/help"));
        EXPECT_EQ(
            LinesAt(log, LogLevel::Info),
            std::vector<std::string>{"Link not opened without a window: https://example.com/help"});
    }
    tests::RecordingLinkOpener recorder;
    // The link later shows up in this very recorder, so the device refers to it and does not work
    // on a copy.
    device.SetLinks(recorder);
    device.Links().Open("https://example.com/help");
    EXPECT_EQ(recorder.Opened, std::vector<std::string>{"https://example.com/help"});
}

}  // namespace
}  // namespace engine
