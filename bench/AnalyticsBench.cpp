// Analytics costs: durable appends to the outbox, and the game's headless frame while the
// uploader sends a full outbox to a local HTTPS endpoint beside the same frame with the uploader
// idle. A full outbox is the largest backlog the game can have: beyond its capacity the oldest
// events are dropped.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/Application.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsUploader.h"
#include "engine/analytics/OutboxEvent.h"
#include "engine/analytics/UploaderSettings.h"
#include "engine/net/CurlHttpClient.h"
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

// Arg 0: the uploader idle; 1: sending the backlog all through the measured frames. The
// uploader has its own connection to the game's store file, as in the game.
void GameFrameWhileUploading(benchmark::State& state) {
    const bool sending = state.range(0) == 1;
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
    std::optional<engine::AnalyticsUploader> uploader;
    if (sending) {
        uploader.emplace(outbox, http);
        engine::UploaderSettings settings;
        settings.Host = server.Url();
        settings.ProjectKey = "bench";
        settings.DistinctId = "bench";
        uploader->Start(settings);
    }
    for (auto _ : state) {
        game->StepFrame();
    }
    uploader.reset();
    state.counters["events_sent"] = static_cast<double>(server.Uuids().size());
}
BENCHMARK(GameFrameWhileUploading)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
