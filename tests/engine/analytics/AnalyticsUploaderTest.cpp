// The analytics uploader against our own HTTPS server on 127.0.0.1, trusted through its
// self-signed certificate: accepted batches, a 500, a timeout, the server down for a while and
// back, and a restart between a send and its removal; the backoff timed on a clock the tests
// move, the rounds run by the tests, and once on the uploader's own thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsUploader.h"
#include "engine/analytics/UploadBackoff.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/LocalHttpsServer.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using TimePoint = AnalyticsUploader::TimePoint;
using tests::LocalHttpsServer;

// Runs the uploader's rounds by hand: SendDue takes a time and returns when the next round is due,
// so long waits are tested without sleeping. The database is opened twice, as `game_` to append
// and count events and as `uploaderStore_` for the uploader, so the events pass between two
// connections through the file. The server's answer is switched by the test, and the bodies it
// received are checked afterwards. The key is a distinctive text that the tests can look for in
// the log.
constexpr const char* kProjectKey = "phc_secret_project_key";

// A client whose process dies after the server took the batch and before the answer is used.
class DiesAfterSending final : public HttpClient {
public:
    explicit DiesAfterSending(HttpClient& real) : real_(real) {}
    std::unique_ptr<HttpPostRequest> StartPost(const HttpPost& post) override {
        return std::make_unique<Dying>(real_.StartPost(post));
    }

private:
    class Dying final : public HttpPostRequest {
    public:
        explicit Dying(std::unique_ptr<HttpPostRequest> real) : real_(std::move(real)) {}
        bool Poll() override { return real_->Poll(); }
        void Wait(std::chrono::milliseconds most) override { real_->Wait(most); }
        const HttpResponse& Response() const override { return killed_; }

    private:
        std::unique_ptr<HttpPostRequest> real_;
        HttpResponse killed_{0, "the process was killed", std::nullopt};
    };

    HttpClient& real_;
};

class AnalyticsUploaderTest : public testing::Test {
protected:
    // The server is started first, because the settings later take their host from its URL.
    AnalyticsUploaderTest() {
        EXPECT_TRUE(server_.Start());
        game_ = OpenStore();
        uploaderStore_ = OpenStore();
    }

    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(folder_.Path() / "preferences.db", &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
    UploaderSettings Settings() const {
        UploaderSettings settings;
        settings.Host = server_.Url();
        settings.ProjectKey = kProjectKey;
        settings.DistinctId = "device-1";
        settings.BatchSize = 2;
        settings.Timeout = 300ms;
        settings.FirstBackoff = 1s;
        settings.MaxBackoff = 8s;
        settings.PollInterval = 30s;
        return settings;
    }
    std::unique_ptr<AnalyticsUploader> Uploader(HttpClient& http) {
        auto uploader = std::make_unique<AnalyticsUploader>(uploaderStore_->Outbox(), http,
                                                            [this] { return now_; });
        EXPECT_TRUE(uploader->Configure(Settings()));
        return uploader;
    }
    // The events of a batch, by their "level_number".
    static std::vector<int> Levels(const Json& body) {
        std::vector<int> levels;
        for (const Json& event : body.value("batch", Json::array())) {
            levels.push_back(event.at("properties").value("level_number", -1));
        }
        return levels;
    }
    void Append(int count) {
        for (int i = 0; i < count; ++i) {
            game_->Outbox().Append(OutboxEvent::New(
                "tallyra", "level_start", R"({"level_number":)" + std::to_string(i) + "}"));
        }
    }
    std::size_t Waiting() { return game_->Outbox().Count(); }

    tests::TempFolder folder_{"uploader"};
    // The order of these members matters: the server is given the folder's path, the client the
    // server's certificate file, and the stores close before the folder is removed.
    LocalHttpsServer server_{folder_.Path()};
    CurlHttpClient http_{server_.CertificateFile()};
    std::unique_ptr<SqlitePreferenceStore> game_;
    std::unique_ptr<SqlitePreferenceStore> uploaderStore_;
    TimePoint now_ = TimePoint{} + 1h;
};

TEST_F(AnalyticsUploaderTest, AcceptedBatchesAreRemovedOldestFirstInTheBatchCaptureForm) {
    Append(3);
    const std::vector<OutboxEvent> events = game_->Outbox().Oldest(3);
    auto uploader = Uploader(http_);
    // Two of the three events fill a batch, so the next round is due at once; the one left over is
    // a partial batch, after which the uploader waits its 30 s poll interval.
    EXPECT_EQ(uploader->SendDue(now_), now_) << "a full batch: more may wait";
    EXPECT_EQ(Waiting(), 1u);
    EXPECT_EQ(uploader->SendDue(now_), now_ + 30s);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(uploader->SendDue(now_), now_ + 30s) << "nothing waits: nothing is sent";

    // Two requests for three rounds: the empty one never reached the server.
    EXPECT_EQ(server_.Paths(), (std::vector<std::string>{"/batch/", "/batch/"}));
    const std::vector<Json> bodies = server_.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].at("api_key"), kProjectKey);
    ASSERT_EQ(bodies[0].at("batch").size(), 2u);
    const Json& first = bodies[0].at("batch")[0];
    EXPECT_EQ(first.at("event"), "level_start");
    // The event keeps the id it was stored with, by which a batch sent twice can be recognised.
    EXPECT_EQ(first.at("uuid"), events[0].Id);
    EXPECT_EQ(first.at("timestamp"), events[0].Time);
    EXPECT_EQ(first.at("properties").at("level_number"), 0);
    // These two are added on sending; the event's own properties held only the level number.
    EXPECT_EQ(first.at("properties").at("distinct_id"), "device-1");
    EXPECT_EQ(first.at("properties").at("service"), "tallyra");
    EXPECT_EQ(bodies[1].at("batch")[0].at("uuid"), events[2].Id);
}

TEST_F(AnalyticsUploaderTest, AFailedSendKeepsTheBatchAndWaitsOutItsBackoffWithoutTheKeyInTheLog) {
    struct Case {
        const char* name;
        LocalHttpsServer::Answer answer;
    };
    for (const Case& c : {Case{"500", LocalHttpsServer::Answer::Fail},
                          Case{"timeout", LocalHttpsServer::Answer::Hang}}) {
        SCOPED_TRACE(c.name);
        Append(1);
        server_.SetAnswer(c.answer);
        // A new uploader for each case starts again with no failures, so its first wait is of the
        // 1 s ceiling, between 500 ms and 1 s.
        auto uploader = Uploader(http_);
        LogCapture log;
        // The server counts over both cases, so the requests are compared with the count before
        // this round.
        const int before = server_.Requests();
        const TimePoint retry = uploader->SendDue(now_);
        EXPECT_EQ(server_.Requests(), before + 1);
        EXPECT_GE(retry, now_ + 500ms);
        EXPECT_LE(retry, now_ + 1s);
        EXPECT_EQ(Waiting(), 1u);
        EXPECT_EQ(uploader->SendDue(retry - 1ms), retry) << "asked early, it keeps waiting";
        EXPECT_EQ(server_.Requests(), before + 1);
        // One line for two rounds: the early one sent nothing and logs nothing.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text.find(kProjectKey), std::string::npos);

        server_.SetAnswer(LocalHttpsServer::Answer::Accept);
        // The wait ends exactly at `retry`, so this round sends the batch that was kept.
        uploader->SendDue(retry);
        EXPECT_EQ(Waiting(), 0u);
    }
}

TEST_F(AnalyticsUploaderTest, TheBackoffDoublesToItsCapEachWaitBetweenHalfAndAllOfIt) {
    UploadBackoff backoff(1s, 8s, 7);
    const std::chrono::milliseconds ceilings[] = {1s, 2s, 4s, 8s, 8s, 8s};
    // The ceiling is 1 s doubled for each failure after the first: the fourth gives 1 × 2 × 2 × 2
    // = 8 s, the cap, where it stays. Each wait lies between half and all of it, so the third is
    // from 2 to 4 s.
    for (int failures = 1; failures <= 6; ++failures) {
        const auto wait = backoff.After(failures);
        EXPECT_EQ(backoff.Ceiling(failures), ceilings[failures - 1]);
        EXPECT_GE(wait, ceilings[failures - 1] / 2) << failures;
        EXPECT_LE(wait, ceilings[failures - 1]) << failures;
    }
    EXPECT_EQ(backoff.Ceiling(1000), 8s) << "no overflow after many failures";
}

TEST_F(AnalyticsUploaderTest, WhileTheServerIsDownTheWaitsGrowAndOnceItIsBackAllIsSent) {
    Append(2);
    server_.Stop();
    auto uploader = Uploader(http_);
    TimePoint at = now_;
    std::vector<std::chrono::steady_clock::duration> waits;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const TimePoint retry = uploader->SendDue(at);
        waits.push_back(retry - at);
        // The next attempt is made at the very time the last one returned; any earlier and it
        // would be turned away without counting as a failure.
        at = retry;
    }
    EXPECT_EQ(Waiting(), 2u);
    EXPECT_GT(waits[3], 4s) << "the fourth wait is of the 8 s cap";
    EXPECT_LE(waits[0], 1s);
    ASSERT_TRUE(server_.Start());
    // The uploader cannot know that the server is back, so the wait it already set still counts.
    EXPECT_EQ(uploader->SendDue(at - 1ms), at) << "back, but the wait holds";
    uploader->SendDue(at);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(server_.Uuids().size(), 2u);
}

TEST_F(AnalyticsUploaderTest, ABatchSentBeforeARestartIsSentAgainAndCountedOnce) {
    Append(2);
    {
        DiesAfterSending dying(http_);
        auto uploader = Uploader(dying);
        uploader->SendDue(now_);
        EXPECT_EQ(server_.Uuids().size(), 2u);
        EXPECT_EQ(Waiting(), 2u) << "nothing removed without an answer";
    }
    // The old uploader is gone by now, having left with its block; it used the outbox of the store
    // replaced here.
    uploaderStore_ = OpenStore();
    auto restarted = Uploader(http_);
    restarted->SendDue(now_);
    EXPECT_EQ(Waiting(), 0u);
    // Two bodies but two ids: the second batch repeated the ids of the first, and the server
    // counts each id once.
    EXPECT_EQ(server_.Bodies().size(), 2u) << "the batch went twice";
    EXPECT_EQ(server_.Uuids().size(), 2u) << "and counts once";
}

TEST_F(AnalyticsUploaderTest, WithNoHostOrAHostThatIsNotHttpsNothingIsSentAndTheEventsStay) {
    Append(1);
    struct Case {
        const char* host;
        LogLevel level;
    };
    for (const Case& c : {Case{"", LogLevel::Info}, Case{"http://127.0.0.1:1", LogLevel::Error},
                          Case{"https://user:phc_secret_project_key@127.0.0.1:1", LogLevel::Error},
                          Case{"https://phc_secret_project_key@127.0.0.1:1/x", LogLevel::Error}}) {
        SCOPED_TRACE(c.host);
        AnalyticsUploader uploader(uploaderStore_->Outbox(), http_, [this] { return now_; });
        UploaderSettings settings = Settings();
        settings.Host = c.host;
        LogCapture log;
        EXPECT_FALSE(uploader.Configure(settings));
        EXPECT_EQ(uploader.SendDue(now_), TimePoint::max());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, c.level);
        EXPECT_EQ(log.Lines()[0].text.find(kProjectKey), std::string::npos);
    }
    EXPECT_EQ(Waiting(), 1u);
    EXPECT_EQ(server_.Requests(), 0);
}

TEST_F(AnalyticsUploaderTest, OnItsOwnThreadAskedToSendItDeliversWhatWaits) {
    AnalyticsUploader uploader(uploaderStore_->Outbox(), http_);
    UploaderSettings settings = Settings();
    // With an hour between polls, waiting for the next one would outlast the 10 s limit below.
    settings.PollInterval = 1h;
    uploader.Start(settings);
    Append(3);
    // Asked once, it must go on until all three events are gone, which takes two batches of at
    // most two.
    uploader.SendNow();
    // Real time here, since the uploader's thread runs on its own clock and not on `now_`.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (Waiting() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(server_.Uuids().size(), 3u);
}

// The batch endpoint refuses a whole batch for one bad event (400) or for its size (413): the
// batch is halved until the refused events stand alone, each then dropped with a warning and
// counted, and everything else is delivered.
TEST_F(AnalyticsUploaderTest, ARefusedBatchIsSplitAndOnlyTheEventStillRefusedIsDroppedAndCounted) {
    for (const int status : {400, 413}) {
        SCOPED_TRACE(status);
        Append(5);
        server_.SetJudge([status](const Json& body) {
            const std::vector<int> levels = Levels(body);
            const bool poisoned = std::find(levels.begin(), levels.end(), 3) != levels.end();
            return LocalHttpsServer::Verdict{poisoned ? status : 200, {}};
        });
        const std::int64_t refusedBefore = game_->Outbox().RefusedCount();
        const std::size_t deliveredBefore = server_.Uuids().size();
        UploaderSettings settings = Settings();
        settings.BatchSize = 5;
        AnalyticsUploader uploader(uploaderStore_->Outbox(), http_, [this] { return now_; });
        ASSERT_TRUE(uploader.Configure(settings));
        LogCapture log;
        EXPECT_EQ(uploader.SendDue(now_), now_) << "no backoff: the rest went through";
        EXPECT_EQ(Waiting(), 0u);
        EXPECT_EQ(server_.Uuids().size(), deliveredBefore + 4);
        EXPECT_EQ(game_->Outbox().RefusedCount(), refusedBefore + 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(std::to_string(status)), std::string::npos);
        EXPECT_EQ(log.Lines()[0].text.find(kProjectKey), std::string::npos);
    }
    EXPECT_EQ(OpenStore()->Outbox().RefusedCount(), 2) << "the count is stored";
}

// A refused key, a redirect or another client fault is the settings' fault: sending stops for
// the run with one warning and every event stays; a redirect is never followed.
TEST_F(AnalyticsUploaderTest, AFaultOfTheSettingsStopsSendingForTheRunAndKeepsTheEvents) {
    struct Case {
        int status;
        std::string headers;
    };
    const Case cases[] = {{401, ""},
                          {403, ""},
                          {404, ""},
                          {302, "Location: " + server_.Url() + "/elsewhere/\r\n"},
                          {308, "Location: " + server_.Url() + "/elsewhere/\r\n"}};
    Append(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        server_.SetJudge([c](const Json&) {
            return LocalHttpsServer::Verdict{c.status, c.headers};
        });
        auto uploader = Uploader(http_);
        LogCapture log;
        const int before = server_.Requests();
        EXPECT_EQ(uploader->SendDue(now_), TimePoint::max());
        EXPECT_EQ(uploader->SendDue(now_ + 1h), TimePoint::max());
        uploader->SendNow();
        EXPECT_EQ(server_.Requests(), before + 1) << "one request, not followed, not repeated";
        EXPECT_EQ(Waiting(), 2u);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text.find(kProjectKey), std::string::npos);
    }
    for (const std::string& path : server_.Paths()) {
        EXPECT_EQ(path, "/batch/");
    }
}

// Throttling and server faults wait, at least as long as the server's Retry-After asks.
TEST_F(AnalyticsUploaderTest, ThrottlingAndServerFaultsBackOffHonouringRetryAfter) {
    struct Case {
        int status;
        const char* headers;
        std::chrono::seconds least;
        std::chrono::seconds most;
    };
    const Case cases[] = {{429, "Retry-After: 120\r\n", 120s, 120s},
                          {503, "Retry-After: 45\r\n", 45s, 45s},
                          {429, "", 0s, 1s},
                          {500, "retry-after: 0\r\n", 0s, 1s},
                          {502, "Retry-After: soon\r\n", 0s, 1s}};
    Append(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.headers);
        server_.SetJudge([c](const Json&) {
            return LocalHttpsServer::Verdict{c.status, c.headers};
        });
        auto uploader = Uploader(http_);
        const TimePoint retry = uploader->SendDue(now_);
        EXPECT_GE(retry, now_ + c.least);
        EXPECT_LE(retry, now_ + c.most);
        EXPECT_GT(retry, now_);
        EXPECT_EQ(Waiting(), 1u);
        server_.SetAnswer(LocalHttpsServer::Answer::Accept);
        EXPECT_EQ(uploader->SendDue(retry - 1ms), retry);
        uploader->SendDue(retry);
        EXPECT_EQ(Waiting(), 0u);
        Append(1);
    }
}

// A row whose text is not UTF-8 cannot be written as JSON: it is dropped with a warning, and
// the others are sent.
TEST_F(AnalyticsUploaderTest, ARowThatCannotBeEncodedIsDroppedAndTheRestIsSent) {
    Append(1);
    game_->Outbox().Append(OutboxEvent::New("tallyra", "level_\xff\xfe", "{}"));
    game_->Outbox().Append(OutboxEvent::New("tallyra", "level_start", "{\"name\":\"\xc3\"}"));
    Append(1);
    UploaderSettings settings = Settings();
    settings.BatchSize = 10;
    AnalyticsUploader uploader(uploaderStore_->Outbox(), http_, [this] { return now_; });
    ASSERT_TRUE(uploader.Configure(settings));
    LogCapture log;
    uploader.SendDue(now_);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(server_.Uuids().size(), 2u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("2 waiting events"), std::string::npos)
        << log.Lines()[0].text;
}

// A self-hosted backend's own authority is trusted through "caFile" or the usual variables;
// without them its certificate is refused and the events stay.
TEST_F(AnalyticsUploaderTest, ACaFileOrTheCaVariablesTrustAPrivateAuthority) {
    const char* variables[] = {"CURL_CA_BUNDLE", "SSL_CERT_FILE"};
    std::vector<std::pair<const char*, std::string>> saved;
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        saved.emplace_back(variable, value ? value : "");
        unsetenv(variable);
    }
    CurlHttpClient plain;
    const std::string certificate = server_.CertificateFile().string();
    struct Case {
        const char* name;
        const char* variable;
        bool caFile;
        bool delivered;
    };
    const Case cases[] = {{"nothing trusts it", nullptr, false, false},
                          {"caFile", nullptr, true, true},
                          {"CURL_CA_BUNDLE", "CURL_CA_BUNDLE", false, true},
                          {"SSL_CERT_FILE", "SSL_CERT_FILE", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Append(1);
        if (c.variable) {
            setenv(c.variable, certificate.c_str(), 1);
        }
        UploaderSettings settings = Settings();
        if (c.caFile) {
            settings.CaFile = server_.CertificateFile();
        }
        AnalyticsUploader uploader(uploaderStore_->Outbox(), plain, [this] { return now_; });
        ASSERT_TRUE(uploader.Configure(settings));
        LogCapture log;
        uploader.SendDue(now_);
        EXPECT_EQ(Waiting(), c.delivered ? 0u : 1u);
        if (c.variable) {
            unsetenv(c.variable);
        }
        if (!c.delivered) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].text.find("certificate"), std::string::npos)
                << log.Lines()[0].text;
            game_->Outbox().Remove({game_->Outbox().Oldest(1).front().Id});
        }
    }
    UploaderSettings missing = Settings();
    missing.CaFile = folder_.Path() / "no-such-ca.pem";
    AnalyticsUploader refused(uploaderStore_->Outbox(), plain, [this] { return now_; });
    EXPECT_FALSE(refused.Configure(missing)) << "a caFile that cannot be read is refused";
    for (const auto& [variable, value] : saved) {
        if (!value.empty()) {
            setenv(variable, value.c_str(), 1);
        }
    }
}

// Quitting aborts a send to a server that does not answer instead of waiting out its timeout;
// the batch stays for the next run.
TEST_F(AnalyticsUploaderTest, QuittingAbortsASendInFlightAndKeepsItsBatch) {
    server_.SetAnswer(LocalHttpsServer::Answer::Hang);
    Append(1);
    auto uploader = std::make_unique<AnalyticsUploader>(uploaderStore_->Outbox(), http_);
    UploaderSettings settings = Settings();
    settings.Timeout = 60s;
    uploader->Start(settings);
    uploader->SendNow();
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (server_.Requests() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    ASSERT_EQ(server_.Requests(), 1);
    const auto quitting = std::chrono::steady_clock::now();
    uploader.reset();
    // Far below the minute of the timeout; the bound is loose so a loaded machine passes too.
    EXPECT_LT(std::chrono::steady_clock::now() - quitting, 5s);
    EXPECT_EQ(Waiting(), 1u);
}

}  // namespace
}  // namespace engine
