// The analytics uploader against our own HTTPS server on 127.0.0.1, trusted through its
// self-signed certificate: accepted batches, a 500, a timeout, the server down for a while and
// back, and a restart between a send and its removal; the backoff timed on a clock the tests
// move, the rounds run by the tests, and once on the uploader's own thread.
#include <gtest/gtest.h>

#include <chrono>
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

constexpr const char* kProjectKey = "phc_secret_project_key";

// A client whose process dies after the server took the batch and before the answer is used.
class DiesAfterSending final : public HttpClient {
public:
    explicit DiesAfterSending(HttpClient& real) : real_(real) {}
    HttpResponse PostJson(const HttpPost& post) override {
        real_.PostJson(post);
        return {0, "the process was killed", std::nullopt};
    }

private:
    HttpClient& real_;
};

class AnalyticsUploaderTest : public testing::Test {
protected:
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
    void Append(int count) {
        for (int i = 0; i < count; ++i) {
            game_->Outbox().Append(OutboxEvent::New(
                "tallyra", "level_start", R"({"level_number":)" + std::to_string(i) + "}"));
        }
    }
    std::size_t Waiting() { return game_->Outbox().Count(); }

    tests::TempFolder folder_{"uploader"};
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
    EXPECT_EQ(uploader->SendDue(now_), now_) << "a full batch: more may wait";
    EXPECT_EQ(Waiting(), 1u);
    EXPECT_EQ(uploader->SendDue(now_), now_ + 30s);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(uploader->SendDue(now_), now_ + 30s) << "nothing waits: nothing is sent";

    EXPECT_EQ(server_.Paths(), (std::vector<std::string>{"/batch/", "/batch/"}));
    const std::vector<Json> bodies = server_.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].at("api_key"), kProjectKey);
    ASSERT_EQ(bodies[0].at("batch").size(), 2u);
    const Json& first = bodies[0].at("batch")[0];
    EXPECT_EQ(first.at("event"), "level_start");
    EXPECT_EQ(first.at("uuid"), events[0].Id);
    EXPECT_EQ(first.at("timestamp"), events[0].Time);
    EXPECT_EQ(first.at("properties").at("level_number"), 0);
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
        auto uploader = Uploader(http_);
        LogCapture log;
        const int before = server_.Requests();
        const TimePoint retry = uploader->SendDue(now_);
        EXPECT_EQ(server_.Requests(), before + 1);
        EXPECT_GE(retry, now_ + 500ms);
        EXPECT_LE(retry, now_ + 1s);
        EXPECT_EQ(Waiting(), 1u);
        EXPECT_EQ(uploader->SendDue(retry - 1ms), retry) << "asked early, it keeps waiting";
        EXPECT_EQ(server_.Requests(), before + 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text.find(kProjectKey), std::string::npos);

        server_.SetAnswer(LocalHttpsServer::Answer::Accept);
        uploader->SendDue(retry);
        EXPECT_EQ(Waiting(), 0u);
    }
}

TEST_F(AnalyticsUploaderTest, TheBackoffDoublesToItsCapEachWaitBetweenHalfAndAllOfIt) {
    UploadBackoff backoff(1s, 8s, 7);
    const std::chrono::milliseconds ceilings[] = {1s, 2s, 4s, 8s, 8s, 8s};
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
        at = retry;
    }
    EXPECT_EQ(Waiting(), 2u);
    EXPECT_GT(waits[3], 4s) << "the fourth wait is of the 8 s cap";
    EXPECT_LE(waits[0], 1s);
    ASSERT_TRUE(server_.Start());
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
    uploaderStore_ = OpenStore();
    auto restarted = Uploader(http_);
    restarted->SendDue(now_);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(server_.Bodies().size(), 2u) << "the batch went twice";
    EXPECT_EQ(server_.Uuids().size(), 2u) << "and counts once";
}

TEST_F(AnalyticsUploaderTest, WithNoHostOrAHostThatIsNotHttpsNothingIsSentAndTheEventsStay) {
    Append(1);
    struct Case {
        const char* host;
        LogLevel level;
    };
    for (const Case& c : {Case{"", LogLevel::Info}, Case{"http://127.0.0.1:1", LogLevel::Error}}) {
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
    settings.PollInterval = 1h;
    uploader.Start(settings);
    Append(3);
    uploader.SendNow();
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (Waiting() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(server_.Uuids().size(), 3u);
}

}  // namespace
}  // namespace engine
