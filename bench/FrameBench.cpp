// Frame costs: an empty headless frame, the loading screen drawn by the software renderer at
// 1080 x 1920 beside an empty software frame of that size, an empty software frame at 540 x 960,
// the world's still picture copied over a whole software frame (the floor of a drawn level's
// frame), an empty frame in a window (where bench/run gives a display), and one durable
// preference write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "app/Application.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchWindow.h"
#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Runtime.h"

namespace {

std::filesystem::path ScratchFolder(const char* tag) {
    std::random_device seed;
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("railbox-bench-") + tag + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    return folder;
}

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void EmptyHeadlessFrame(benchmark::State& state) {
    engine::ResourceStore resources(RAILBOX_ASSETS_DIR);
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device("bench");
    engine::Runtime runtime(resources, preferences, device);
    runtime.Step();
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.Step();
    }
    ReportAllocations(state, before);
}
BENCHMARK(EmptyHeadlessFrame);

std::unique_ptr<engine::SdlRenderer> SoftwareRenderer(int width, int height) {
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(width, height, {}, &error);
    if (!renderer) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        std::exit(1);
    }
    return renderer;
}

std::unique_ptr<engine::SdlRenderer> FullSizeRenderer() {
    return SoftwareRenderer(1080, 1920);
}

void EmptySoftwareFrameOf(benchmark::State& state, int width, int height) {
    auto renderer = SoftwareRenderer(width, height);
    for (auto _ : state) {
        renderer->Clear(engine::Color::Hex(0x17233A));
        renderer->Present();
    }
}

void EmptySoftwareFrame(benchmark::State& state) {
    EmptySoftwareFrameOf(state, 1080, 1920);
}
BENCHMARK(EmptySoftwareFrame)->Unit(benchmark::kMicrosecond);

void EmptySoftwareFrame540x960(benchmark::State& state) {
    EmptySoftwareFrameOf(state, 540, 960);
}
BENCHMARK(EmptySoftwareFrame540x960)->Unit(benchmark::kMicrosecond);

// What every drawn level frame pays before its moving things: the still picture of the map, as
// large as the frame, copied over it.
void StillLayerSoftwareFrameOf(benchmark::State& state, int width, int height) {
    auto renderer = SoftwareRenderer(width, height);
    const std::optional<int> layer = renderer->CreateLayer(renderer->OutputSize());
    if (!layer) {
        state.SkipWithError("no layer");
        return;
    }
    renderer->BeginLayer(*layer);
    renderer->Clear(engine::Color::Hex(0x4E6B3A));
    renderer->EndLayer();
    for (auto _ : state) {
        renderer->Clear(engine::Color::Hex(0x17233A));
        renderer->CopyLayer(*layer);
        renderer->Present();
    }
}

void StillLayerSoftwareFrame(benchmark::State& state) {
    StillLayerSoftwareFrameOf(state, 1080, 1920);
}
BENCHMARK(StillLayerSoftwareFrame)->Unit(benchmark::kMicrosecond);

void StillLayerSoftwareFrame540x960(benchmark::State& state) {
    StillLayerSoftwareFrameOf(state, 540, 960);
}
BENCHMARK(StillLayerSoftwareFrame540x960)->Unit(benchmark::kMicrosecond);

void EmptyWindowFrame(benchmark::State& state) {
    std::string why;
    auto window = bench::BenchWindow::Open(&why);
    if (!window) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::SdlRenderer& renderer = window->Graphics();
    state.SetLabel(renderer.BackendName());
    for (auto _ : state) {
        renderer.Clear(engine::Color::Hex(0x17233A));
        renderer.Present();
    }
}
BENCHMARK(EmptyWindowFrame)->Unit(benchmark::kMicrosecond);

void LoadingScreenSoftwareFrame(benchmark::State& state) {
    app::AppOptions options;
    options.headless = true;
    options.dataDir = ScratchFolder("loading");
    options.assetsDir = RAILBOX_ASSETS_DIR;
    std::string error;
    auto application = app::Application::Create(options, &error);
    if (!application) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Into the loading screen with its bar half way.
    for (int frame = 0; frame < 60; ++frame) {
        application->StepFrame();
    }
    auto renderer = FullSizeRenderer();
    engine::Runtime& runtime = application->GetRuntime();
    // The first drawing renders and caches the texts; the figure is of the frames after it.
    runtime.Ui().Draw(*renderer);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        renderer->Clear(engine::Color::Hex(0x17233A));
        runtime.Ui().Draw(*renderer);
        renderer->Present();
    }
    ReportAllocations(state, before);
    application.reset();
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(LoadingScreenSoftwareFrame)->Unit(benchmark::kMicrosecond);

void PreferenceWrite(benchmark::State& state) {
    const auto folder = ScratchFolder("prefs");
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(folder / "preferences.db", &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store->SetInt("actual_level_number", ++value);
    }
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(PreferenceWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
