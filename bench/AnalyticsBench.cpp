// Analytics costs: durable appends to the outbox, and the game's headless frame while the
// uploader sends a full outbox to a local HTTPS endpoint beside the same frame with the uploader
// idle, the uploader on its own thread (the desktop's) or stepped by each frame (a page's). A full
// outbox is the largest backlog the game can have: beyond its capacity the oldest events are
// dropped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/Application.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsUploader.h"
#include "engine/analytics/FrameAnalyticsUploader.h"
#include "engine/analytics/OutboxEvent.h"
#include "engine/analytics/UploaderSettings.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FinishedGetRequest.h"
#include "engine/net/Network.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/LocalHttpsServer.h"

namespace {

constexpr std::size_t kBacklog = engine::AnalyticsOutbox::kDefaultCapacity;
// Up to the level in play, so the game has made its own events before the backlog is written.
constexpr int kBootFrames = 600;

class Scratch {
public:
    explicit Scratch(const char* tag)
        : path_(std::filesystem::temp_directory_path() /
                (std::string("railbox-bench-") + tag + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class AlwaysOnline final : public engine::Network {
public:
    bool IsReachable() const override { return true; }
    std::unique_ptr<engine::HttpGetRequest> Get(const std::string&,
                                                std::chrono::milliseconds) override {
        return std::make_unique<engine::FinishedGetRequest>(engine::HttpGetResult{});
    }
};

engine::OutboxEvent LevelStart() {
    return engine::OutboxEvent::New("tallyra", "level_start", R"({"level_number":3})");
}

void OutboxAppend(benchmark::State& state) {
    const Scratch folder("outbox");
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(folder.Path() / "preferences.db", &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->Outbox().Append(LevelStart()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OutboxAppend)->Unit(benchmark::kMicrosecond);

// Arg 0: the uploader idle; 1: its thread sending the backlog all through the measured frames;
// 2: the same sent by the frame driver, stepped after each frame and sharing its connection, as
// in a page (here over curl). The thread has its own connection to the game's store file.
void GameFrameWhileUploading(benchmark::State& state) {
    const bool sending = state.range(0) == 1;
    const bool framesSend = state.range(0) == 2;
    const Scratch folder("upload");
    app::AppOptions options;
    options.headless = true;
    options.dataDir = folder.Path() / "data";
    options.assetsDir = RAILBOX_ASSETS_DIR;
    std::string error;
    std::unique_ptr<app::Application> game = app::Application::Create(options, &error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int frame = 0; frame < kBootFrames; ++frame) {
        game->StepFrame();
    }
    auto store = engine::SqlitePreferenceStore::Open(
        options.dataDir / app::Application::kPreferencesFile, &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::AnalyticsOutbox& outbox = store->Outbox();
    store->WriteTogether([&] {
        for (std::size_t i = 0; i < kBacklog; ++i) {
            outbox.Append(LevelStart());
        }
    });
    tests::LocalHttpsServer server(folder.Path());
    if (!server.Start()) {
        state.SkipWithError("the local HTTPS server did not start");
        return;
    }
    engine::CurlHttpClient http(server.CertificateFile());
    engine::UploaderSettings settings;
    settings.Host = server.Url();
    settings.ProjectKey = "bench";
    settings.DistinctId = "bench";
    const AlwaysOnline online;
    std::optional<engine::AnalyticsUploader> uploader;
    std::optional<engine::FrameAnalyticsUploader> frameUploader;
    if (sending) {
        uploader.emplace(outbox, http);
        uploader->Start(settings);
    }
    if (framesSend) {
        frameUploader.emplace(outbox, http, online);
        frameUploader->Start(settings);
    }
    for (auto _ : state) {
        game->StepFrame();
        if (frameUploader) {
            frameUploader->Step(std::chrono::steady_clock::now());
        }
    }
    uploader.reset();
    frameUploader.reset();
    state.counters["events_sent"] = static_cast<double>(server.Uuids().size());
}
BENCHMARK(GameFrameWhileUploading)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
