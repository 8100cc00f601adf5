// The network pieces: which interfaces count as reachable, which addresses are sent, and how a
// polled GET to the local HTTPS server ends.
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpsAddress.h"
#include "engine/net/RetryAfter.h"
#include "engine/net/SystemNetwork.h"
#include "tests/support/LocalHttpsServer.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using tests::LocalHttpsServer;

// The time limit handed to each GET.
constexpr std::chrono::milliseconds kLimit{10'000};
// Finish sleeps at least 1 ms after each unfinished poll, so 5000 polls give a request 5 seconds
// or more before the test gives up on it.
constexpr int kMaxPolls = 5000;

// A list shaped as getifaddrs gives it, one entry per interface and address family.
class InterfaceList {
public:
    struct Entry {
        const char* name;
        unsigned flags;
        int family;  // AF_UNSPEC: no address
    };

    explicit InterfaceList(const std::vector<Entry>& entries) {
        // Both vectors get their full size before any pointer is taken. Growing them later could
        // move the elements and leave ifa_addr and ifa_next pointing at freed memory.
        addresses_.resize(entries.size());
        nodes_.resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Only the family is set; the rest of the address stays zero.
            addresses_[i].ss_family = static_cast<sa_family_t>(entries[i].family);
            // ifa_name is a plain char*, hence the cast. The text is not copied, so the names must
            // outlive the list, as the literals in the test do.
            nodes_[i].ifa_name = const_cast<char*>(entries[i].name);
            nodes_[i].ifa_flags = entries[i].flags;
            // getifaddrs may give an entry a null address, so the code under test has to check the
            // pointer before it reads the family.
            nodes_[i].ifa_addr = entries[i].family == AF_UNSPEC
                                     ? nullptr
                                     : reinterpret_cast<sockaddr*>(&addresses_[i]);
            // The last node ends the chain with null, as the end of a getifaddrs list does.
            nodes_[i].ifa_next = i + 1 < entries.size() ? &nodes_[i + 1] : nullptr;
        }
    }
    // An empty list is a null pointer, the same as a chain without nodes.
    const ifaddrs* First() const { return nodes_.empty() ? nullptr : nodes_.data(); }

private:
    // The nodes point into these vectors, so a list is to be used where it was built and not
    // copied.
    std::vector<sockaddr_storage> addresses_;
    std::vector<ifaddrs> nodes_;
};

TEST(SystemNetwork, ReachableOnlyWithAnAddressedInterfaceUpBesidesTheLoopback) {
    constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
    // Up and running like the others, so the loopback flag alone must rule the interface out.
    constexpr unsigned kLoopback = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;
    struct Case {
        const char* name;
        std::vector<InterfaceList::Entry> entries;
        bool reachable;
    };
    // In the case without an address, eth0 has only a link-level entry (AF_PACKET) and eth1 has
    // none at all. Neither may count, although both are up.
    const Case cases[] = {
        {"no interfaces", {}, false},
        {"loopback only", {{"lo", kLoopback, AF_INET}, {"lo", kLoopback, AF_INET6}}, false},
        {"ethernet down", {{"lo", kLoopback, AF_INET}, {"eth0", 0, AF_INET}}, false},
        {"ethernet up without an address",
         {{"lo", kLoopback, AF_INET}, {"eth0", kUp, AF_PACKET}, {"eth1", kUp, AF_UNSPEC}},
         false},
        {"ethernet up with IPv4", {{"lo", kLoopback, AF_INET}, {"eth0", kUp, AF_INET}}, true},
        {"wireless up with IPv6 only", {{"wlan0", kUp, AF_INET6}}, true},
    };
    for (const Case& c : cases) {
        const InterfaceList list(c.entries);
        EXPECT_EQ(SystemNetwork::HasExternalInterfaceUp(list.First()), c.reachable) << c.name;
    }
}

TEST(CurlHttpClient, SendsOnlyHttpsAddresses) {
    struct Case {
        const char* url;
        bool https;
    };
    for (const Case c : {Case{"https://example.com/", true}, Case{"HTTPS://example.com/", true},
                         Case{"http://example.com/", false}, Case{"ftp://example.com/", false},
                         Case{"https://", false}, Case{"example.com", false}, Case{"", false}}) {
        EXPECT_EQ(HttpsAddress::IsHttps(c.url), c.https) << c.url;
    }
}

class PolledGet : public testing::Test {
protected:
    // Each member needs the one before it: the server works in the folder, and the client trusts
    // the server's certificate file. The client is built before SetUp starts the server.
    tests::TempFolder folder_{"net"};
    LocalHttpsServer server_{folder_.Path()};
    CurlHttpClient http_{server_.CertificateFile()};

    // A fatal failure in SetUp keeps the test body from running, so no test polls a server that
    // did not start.
    void SetUp() override { ASSERT_TRUE(server_.Start()); }

    // Polls as the main loop would, a moment of real time between polls for the sockets.
    static HttpGetResult Finish(HttpGetRequest& request) {
        for (int i = 0; i < kMaxPolls && !request.Poll(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Polls once more after the loop has seen the end, so Poll must keep returning true for a
        // finished request. The result is read only after that.
        EXPECT_TRUE(request.Poll()) << "the request did not end";
        return request.Result();
    }
};

TEST_F(PolledGet, EndsInTheClassOfWhatTheServerDid) {
    struct Case {
        const char* name;
        LocalHttpsServer::Answer answer;
        HttpResultKind kind;
        long status;
    };
    for (const Case& c :
         {Case{"accepted", LocalHttpsServer::Answer::Accept, HttpResultKind::Success, 200},
          Case{"server error", LocalHttpsServer::Answer::Fail, HttpResultKind::ProtocolError,
               500}}) {
        // Set before the request starts, so the answer is in place when the request arrives.
        server_.SetAnswer(c.answer);
        const std::unique_ptr<HttpGetRequest> request = http_.StartGet(server_.Url() + "/", kLimit);
        const HttpGetResult result = Finish(*request);
        EXPECT_EQ(result.Kind, c.kind) << c.name << ": " << result.Error;
        EXPECT_EQ(result.Status, c.status) << c.name;
    }
    // Both requests reached the server, so the 500 is its own answer and not a failure on the way.
    EXPECT_EQ(server_.Paths(), (std::vector<std::string>{"/", "/"}));
}

TEST_F(PolledGet, AClosedPortIsAConnectionErrorWithCurlsText) {
    // Taken while the server still runs, so the address names a port that was open a moment ago
    // and is closed when the request starts.
    const std::string url = server_.Url() + "/";
    server_.Stop();
    const std::unique_ptr<HttpGetRequest> request = http_.StartGet(url, kLimit);
    const HttpGetResult result = Finish(*request);
    EXPECT_EQ(result.Kind, HttpResultKind::ConnectionError);
    // No HTTP response came, so there is no status to report.
    EXPECT_EQ(result.Status, 0);
    EXPECT_FALSE(result.Error.empty());
}

TEST_F(PolledGet, AnUntrustedCertificateIsAConnectionError) {
    // Built without the server's certificate file, unlike http_, so the server cannot be verified
    // and the request must end without a usable answer.
    const CurlHttpClient systemAuthorities;
    const std::unique_ptr<HttpGetRequest> request =
        systemAuthorities.StartGet(server_.Url() + "/", kLimit);
    EXPECT_EQ(Finish(*request).Kind, HttpResultKind::ConnectionError);
}

TEST_F(PolledGet, AnHttpAddressIsRefusedAtOnceNamingIt) {
    const std::string url = "http://127.0.0.1:1/";
    const std::unique_ptr<HttpGetRequest> request = http_.StartGet(url, kLimit);
    // A single poll must be enough, with no waiting. It is an ASSERT because the lines below read
    // the result of a finished request.
    ASSERT_TRUE(request->Poll()) << "refused before anything is sent";
    EXPECT_EQ(request->Result().Kind, HttpResultKind::ConnectionError);
    EXPECT_NE(request->Result().Error.find(url), std::string::npos) << request->Result().Error;
    EXPECT_EQ(server_.Requests(), 0);
}

TEST_F(PolledGet, APostToAnHttpAddressIsRefusedAtOnceNamingIt) {
    HttpPost post;
    post.Url = "http://127.0.0.1:1/batch/";
    post.Body = "{}";
    const std::unique_ptr<HttpPostRequest> request = http_.StartPost(post);
    ASSERT_TRUE(request->Poll()) << "refused before anything is sent";
    // A POST has no result kind here; status 0 together with an error text marks that nothing was
    // answered.
    EXPECT_EQ(request->Response().Status, 0);
    EXPECT_NE(request->Response().Error.find(post.Url), std::string::npos);
}

// Whole seconds, or a date in any of the three forms HTTP allows, at most an hour; the same
// reading for curl's header lines and a browser's block of headers.
TEST(RetryAfter, ReadsSecondsAndTheThreeDateFormsUpToAnHour) {
    // tm_year counts from 1900 and tm_mon from 0, so month 9 is October.
    std::tm parts{};
    parts.tm_year = 2026 - 1900;
    parts.tm_mon = 9;
    parts.tm_mday = 21;
    parts.tm_hour = 7;
    parts.tm_min = 26;
    parts.tm_sec = 30;
    // timegm reads the parts as UTC, where mktime would apply the machine's time zone and shift
    // every expected wait.
    const std::time_t now = timegm(&parts);
    using std::chrono::seconds;
    struct Case {
        const char* value;
        std::optional<seconds> wait;
    };
    // Now is 07:26:30, so 07:28:00 is 90 seconds away in all three forms. A date already past
    // gives 0, and one on the next day is cut to 3600, as is 7200. The twenty-digit number does
    // not fit in 64 bits and must still give the hour. Text left over after a date makes the value
    // unreadable.
    const Case cases[] = {{"120", seconds(120)},
                          {" 45 \r\n", seconds(45)},
                          {"0", seconds(0)},
                          {"7200", seconds(3600)},
                          {"99999999999999999999", seconds(3600)},
                          {"Wed, 21 Oct 2026 07:28:00 GMT", seconds(90)},
                          {"Wednesday, 21-Oct-26 07:28:00 GMT", seconds(90)},
                          {"Wed Oct 21 07:28:00 2026", seconds(90)},
                          {"Wed, 21 Oct 2026 07:00:00 GMT", seconds(0)},
                          {"Thu, 22 Oct 2026 07:28:00 GMT", seconds(3600)},
                          {"soon", std::nullopt},
                          {"-5", std::nullopt},
                          {"Wed, 21 Oct 2026 07:28:00 GMT and more", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(RetryAfter::FromValue(c.value, now), c.wait) << c.value;
    }
    // The header name is matched without regard to case, and on a line other than the first.
    EXPECT_EQ(RetryAfter::FromHeaders("content-type: text/plain\r\nRETRY-AFTER: 7\r\n", now),
              seconds(7));
    // Neither the space after the colon nor the line end is required.
    EXPECT_EQ(RetryAfter::FromHeaders("retry-after:5", now), seconds(5));
    // The name must match as a whole, not as the tail of a longer one.
    EXPECT_EQ(RetryAfter::FromHeaders("x-retry-after: 5\r\nserver: t\r\n", now), std::nullopt);
}

}  // namespace
}  // namespace engine
