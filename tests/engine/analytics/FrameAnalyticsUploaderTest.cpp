// The uploader a page's frames drive, against our own HTTPS server on 127.0.0.1: the same round
// as the thread's, stepped once a frame on a clock the test moves. A frame never waits for the
// answer, a round begins when due or asked and only while the network is reachable, and the
// page's own host wins over the start-up data's.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/FrameAnalyticsUploader.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FinishedGetRequest.h"
#include "engine/net/Network.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/LocalHttpsServer.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using TimePoint = FrameAnalyticsUploader::TimePoint;
using tests::LocalHttpsServer;

constexpr const char* kPageKey = "phc_page_key";
// Frames enough for a local answer on a loaded machine; each looks and moves on.
constexpr int kMaxFrames = 20000;

class SwitchedNetwork final : public Network {
public:
    bool IsReachable() const override { return online; }
    std::unique_ptr<HttpGetRequest> Get(const std::string&, std::chrono::milliseconds) override {
        return std::make_unique<FinishedGetRequest>(HttpGetResult{});
    }
    bool online = true;
};

class FrameAnalyticsUploaderTest : public testing::Test {
protected:
    FrameAnalyticsUploaderTest() {
        EXPECT_TRUE(server_.Start());
        std::string error;
        store_ = SqlitePreferenceStore::Open(folder_.Path() / "preferences.db", &error);
        EXPECT_NE(store_, nullptr) << error;
        uploader_ = std::make_unique<FrameAnalyticsUploader>(store_->Outbox(), http_, network_, 7);
    }
    UploaderSettings Settings() const {
        UploaderSettings settings;
        settings.Host = server_.Url();
        settings.ProjectKey = "phc_scene_key";
        settings.DistinctId = "device-1";
        settings.BatchSize = 2;
        settings.Timeout = 2s;
        settings.FirstBackoff = 1s;
        settings.MaxBackoff = 8s;
        settings.PollInterval = 30s;
        return settings;
    }
    void Append(int count) {
        for (int i = 0; i < count; ++i) {
            store_->Outbox().Append(OutboxEvent::New("tallyra", "level_start", "{}"));
        }
    }
    std::size_t Waiting() { return store_->Outbox().Count(); }
    // Frames at the test's time until `done` holds; the number of frames it took.
    template <typename Done>
    int FramesUntil(Done done) {
        int frames = 0;
        while (!done() && frames < kMaxFrames) {
            uploader_->Step(now_);
            ++frames;
            std::this_thread::yield();
        }
        EXPECT_TRUE(done()) << "not reached in " << kMaxFrames << " frames";
        return frames;
    }
    // A few frames with nothing due: none of them sends.
    void IdleFrames() {
        for (int frame = 0; frame < 50; ++frame) {
            uploader_->Step(now_);
        }
    }

    tests::TempFolder folder_{"frame-uploader"};
    LocalHttpsServer server_{folder_.Path()};
    CurlHttpClient http_{server_.CertificateFile()};
    SwitchedNetwork network_;
    std::unique_ptr<SqlitePreferenceStore> store_;
    std::unique_ptr<FrameAnalyticsUploader> uploader_;
    TimePoint now_ = TimePoint{} + 1h;
};

// The frames go on while the server holds its answer; once it answers, the batch is removed,
// and the round's second batch follows on the next frames.
TEST_F(FrameAnalyticsUploaderTest, WaitingEventsGoAtTheFirstFramesWhichNeverWaitForTheAnswer) {
    Append(3);
    server_.SetAnswer(LocalHttpsServer::Answer::Hold);
    uploader_->Start(Settings());
    FramesUntil([this] { return server_.Requests() == 1; });
    {
        // A frame that waited would wait out the 2 s timeout, and the send would fail.
        LogCapture log;
        IdleFrames();
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_EQ(Waiting(), 3u) << "nothing removed before the answer";
    server_.Release();
    server_.SetAnswer(LocalHttpsServer::Answer::Accept);
    // At the same time on the test's clock: no backoff came between.
    FramesUntil([this] { return Waiting() == 0; });
    EXPECT_EQ(server_.Requests(), 2) << "two batches of at most two";
    EXPECT_EQ(server_.Uuids().size(), 1u) << "the second batch, answered at once";
}

TEST_F(FrameAnalyticsUploaderTest, ALaterRoundGoesWhenTheGameAsksOrAfterThePollInterval) {
    uploader_->Start(Settings());
    IdleFrames();
    Append(1);
    IdleFrames();
    EXPECT_EQ(server_.Requests(), 0) << "not due, not asked";
    uploader_->SendNow();
    FramesUntil([this] { return Waiting() == 0; });

    Append(1);
    now_ += 29s;
    IdleFrames();
    EXPECT_EQ(server_.Requests(), 1);
    now_ += 1s;
    FramesUntil([this] { return Waiting() == 0; });
    EXPECT_EQ(server_.Uuids().size(), 2u);
}

TEST_F(FrameAnalyticsUploaderTest, OfflineNothingIsSentEvenWhenAskedAndBackOnlineItGoes) {
    Append(1);
    network_.online = false;
    uploader_->Start(Settings());
    uploader_->SendNow();
    IdleFrames();
    EXPECT_EQ(server_.Requests(), 0);
    network_.online = true;
    FramesUntil([this] { return Waiting() == 0; });
}

// A refusing server keeps the events; the wait holds however often the game asks, and the
// frames go on meanwhile.
TEST_F(FrameAnalyticsUploaderTest, AFailedSendKeepsTheEventsAndItsWaitHoldsWhenAsked) {
    Append(1);
    server_.SetAnswer(LocalHttpsServer::Answer::Fail);
    uploader_->Start(Settings());
    {
        LogCapture log;
        FramesUntil([this, &log] { return !log.Lines().empty(); });
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    }
    EXPECT_EQ(Waiting(), 1u);
    server_.SetAnswer(LocalHttpsServer::Answer::Accept);
    uploader_->SendNow();
    now_ += 499ms;
    IdleFrames();
    EXPECT_EQ(server_.Requests(), 1) << "the first wait is at least half of 1 s";
    now_ += 501ms;
    FramesUntil([this] { return Waiting() == 0; });
}

TEST_F(FrameAnalyticsUploaderTest, ThePagesHostAndKeyWinOverTheStartUpDatas) {
    Append(1);
    UploaderSettings settings = Settings();
    settings.Host.clear();
    uploader_->UseHost(server_.Url(), kPageKey);
    uploader_->Start(settings);
    FramesUntil([this] { return Waiting() == 0; });
    ASSERT_EQ(server_.Bodies().size(), 1u);
    EXPECT_EQ(server_.Bodies()[0].at("api_key"), kPageKey);
}

TEST_F(FrameAnalyticsUploaderTest, WithNoHostNothingIsSentAndTheEventsStay) {
    Append(1);
    UploaderSettings settings = Settings();
    settings.Host.clear();
    uploader_->Start(settings);
    uploader_->SendNow();
    IdleFrames();
    EXPECT_EQ(server_.Requests(), 0);
    EXPECT_EQ(Waiting(), 1u);
}

}  // namespace
}  // namespace engine
