// Level costs on the game harness (the real game scene and level entry point on the virtual
// clock): one frame of a level with every train on its tracks moving, bare, drawn by the
// software renderer and drawn in a window (where bench/run gives a display), a whole play of the
// level's stored solution from the level's start to the win, and the entry into a level; the
// bare frame, the play and the entry of the heaviest level too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchWindow.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/PathFollower.h"
#include "game/core/ConstantValues.h"
#include "game/level/LevelConfigLoader.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"
#include "tools/harness/GameHarness.h"
#include "tools/solver/LevelPlay.h"
#include "tools/solver/Solution.h"

namespace {

using game::GameHarness;
using Kind = game::HarnessEvent::Kind;
using Clock = std::chrono::steady_clock;

// The level the drawn figures are of; the bare frame, the play and the entry are also measured on
// the heaviest level.
constexpr int kLevel = 3;
// The application's background, under the world.
constexpr engine::Color kBackground = engine::Color::Hex(0x17233A);

double Seconds(Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

// Enters the level, or starts it again on the same map; a refusal or a game scene that cannot be
// loaded skips the figure with the reason.
bool Enter(benchmark::State& state, GameHarness& harness, int level, bool again = false) {
    std::string refusal;
    try {
        if (again ? harness.Restart(&refusal) : harness.Enter(level, &refusal)) {
            return true;
        }
    } catch (const std::exception& e) {
        refusal = e.what();
    }
    state.SkipWithError(("level " + std::to_string(level) + " refused: " + refusal).c_str());
    return false;
}

int TrainsInLevel(const GameHarness& harness) {
    int trains = 0;
    for (const game::TrainListData& list : harness.Config().TrainListDatas) {
        trains += static_cast<int>(list.TrainDatas.size());
    }
    return trains;
}

// The most trains on the tracks at once the figures follow.
constexpr std::size_t kMostTrains = 64;

// The trains on their tracks now (spawned, not yet back in the pool) and how many of them move.
// A pooled engine can be spawned twice in a level, so the trails' lists may hold it twice.
struct Traffic {
    int onTracks = 0;
    int moving = 0;
};

Traffic CountTraffic(const GameHarness& harness) {
    std::array<const game::TrainEngine*, kMostTrains> seen{};
    std::size_t seenCount = 0;
    Traffic traffic;
    for (const engine::SplinePath* trail : harness.Map().StartTrails) {
        const std::deque<game::TrainEngine*>* spawned = harness.Handler().SpawnedTrains(trail);
        if (!spawned) {
            continue;
        }
        for (const game::TrainEngine* train : *spawned) {
            const auto end = seen.begin() + static_cast<std::ptrdiff_t>(seenCount);
            if (seenCount < seen.size() && train->Object().ActiveSelf() &&
                std::find(seen.begin(), end, train) == end) {
                seen[seenCount++] = train;
                ++traffic.onTracks;
                traffic.moving += train->Follower()->Follow() ? 1 : 0;
            }
        }
    }
    return traffic;
}

// Sends every train a player could send: each one come to the head of its trail, once, and each
// one parked on the waiting path. A train held behind another is left alone: it goes on by itself
// when the way clears.
class Dispatcher {
public:
    explicit Dispatcher(GameHarness& harness) : harness_(harness) {}

    // After the harness's events were cleared.
    void Restart() {
        read_ = 0;
        pending_.clear();
    }

    // Taps what stands ready; true if some train was tapped.
    bool Dispatch() {
        const std::vector<game::HarnessEvent>& events = harness_.Events();
        for (; read_ < events.size(); ++read_) {
            if (events[read_].What == Kind::Ready) {
                pending_.push_back(events[read_].Train);
            }
        }
        bool tapped = false;
        // A copy: a tap may change the handler's lists.
        const std::vector<game::TrainEngine*> active = harness_.Handler().ActiveEngines();
        for (game::TrainEngine* train : active) {
            const auto come = std::find(pending_.begin(), pending_.end(), train);
            const bool parked = train->IsBuffer();
            if ((come != pending_.end() || parked) && harness_.IsTappable(*train)) {
                harness_.Tap(*train);
                tapped = true;
                if (come != pending_.end()) {
                    pending_.erase(come);
                }
            }
        }
        std::erase_if(pending_,
                      [](const game::TrainEngine* train) { return !train->Object().ActiveSelf(); });
        return tapped;
    }

private:
    GameHarness& harness_;
    std::size_t read_ = 0;                           // events of the harness seen so far
    std::vector<const game::TrainEngine*> pending_;  // come to their trail head, not tapped yet
};

// One frame of the level with every train on its tracks moving, at least as many as the level
// lets move at once. For this figure the level's limit of moving trains is raised by its number of
// trains, so that no tap is refused and every spawned train moves: each train is tapped as soon as
// it stands ready at its trail head or parked on the waiting path (one held behind another goes on
// by itself), and the level starts again when it is won or lost. A frame is timed and counted
// when it begins with every train on the tracks moving, as it has for a few frames with no tap.
// Drawn, the frame is drawn whole, world and UI, by the software renderer at the given size or
// into the bench's window. The steady figures are of the frames after the first play, when
// every pool and engine has been used once.
enum class Drawing { None, Software, Window };

void LevelFrameEveryTrainMoving(benchmark::State& state, int level, Drawing drawing, int width,
                                int height) {
    constexpr int kSettleFrames = 5;
    constexpr double kGiveUpSeconds = 120;
    GameHarness harness(RAILBOX_ASSETS_DIR);
    Dispatcher dispatcher(harness);
    // Plays started again; the frames of the first play include the pools' and engines' first
    // use, those after it are steady play.
    int replays = 0;
    const auto start = [&](bool again) {
        if (!Enter(state, harness, level, again)) {
            return false;
        }
        replays += again ? 1 : 0;
        harness.Entry().AddMaxCountTruckMoved(TrainsInLevel(harness));
        harness.ClearEvents();
        dispatcher.Restart();
        return true;
    };
    if (!start(false)) {
        return;
    }
    std::unique_ptr<engine::SdlRenderer> offscreen;
    std::unique_ptr<bench::BenchWindow> window;
    engine::SdlRenderer* renderer = nullptr;
    std::string error;
    if (drawing == Drawing::Software) {
        offscreen = engine::SdlRenderer::CreateOffscreen(width, height, {}, &error);
        renderer = offscreen.get();
    } else if (drawing == Drawing::Window) {
        window = bench::BenchWindow::Open(&error);
        renderer = window ? &window->Graphics() : nullptr;
    }
    if (drawing != Drawing::None && !renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto draw = [&] {
        if (renderer) {
            renderer->Clear(kBackground);
            harness.Runtime().Draw(*renderer);
            renderer->Present();
        }
    };
    // The first drawing makes the tracks' picture; the figure is of the frames after it.
    draw();
    const int fewest = std::max(1, harness.Config().MaxCountTrain);
    int settle = kSettleFrames;
    double lastTimed = harness.Now();
    std::uint64_t allocations = 0;
    std::uint64_t drawAllocations = 0;
    std::int64_t allocatingFrames = 0;
    std::uint64_t steadyAllocations = 0;
    std::int64_t steadyFrames = 0;
    std::int64_t moving = 0;
    // The time and number of the timed frames by the number of trains moving in them.
    std::array<double, kMostTrains + 1> secondsByMoving{};
    std::array<std::int64_t, kMostTrains + 1> framesByMoving{};
    for (auto _ : state) {
        Traffic traffic;
        for (;;) {
            if (harness.Count(Kind::Win) > 0 || harness.Count(Kind::GameOver) > 0) {
                if (!start(true)) {
                    return;
                }
            }
            const bool tapped = dispatcher.Dispatch();
            traffic = CountTraffic(harness);
            const bool allMoving = traffic.moving >= fewest && traffic.moving == traffic.onTracks;
            settle = tapped || !allMoving ? kSettleFrames : settle - 1;
            if (settle < 0) {
                break;
            }
            harness.Step();
            if (harness.Now() - lastTimed > kGiveUpSeconds) {
                state.SkipWithError("no frame with every train on the tracks moving in 120 s");
                return;
            }
        }
        const std::uint64_t before = bench::AllocationCount();
        const Clock::time_point begin = Clock::now();
        harness.Step();
        const std::uint64_t stepped = bench::AllocationCount();
        draw();
        const Clock::time_point end = Clock::now();
        const std::uint64_t made = bench::AllocationCount() - before;
        drawAllocations += bench::AllocationCount() - stepped;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        if (replays > 0) {
            steadyAllocations += made;
            ++steadyFrames;
        }
        moving += traffic.moving;
        secondsByMoving[static_cast<std::size_t>(traffic.moving)] += Seconds(end - begin);
        ++framesByMoving[static_cast<std::size_t>(traffic.moving)];
        state.SetIterationTime(Seconds(end - begin));
        lastTimed = harness.Now();
    }
    if (renderer) {
        if (const engine::WorldRenderer* world = harness.Runtime().WorldOf(*renderer)) {
            state.counters["atlas_builds"] = world->AtlasBuilds();
        }
        harness.Runtime().ReleaseRenderer(*renderer);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocating_frames"] = 100 * static_cast<double>(allocatingFrames) / frames;
    if (steadyFrames > 0) {
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["steady_allocs_per_frame"] =
            static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
        state.counters["steady_allocs"] = static_cast<double>(steadyAllocations);
    }
    if (renderer) {
        state.counters["drawing_allocs_per_frame"] = static_cast<double>(drawAllocations) / frames;
    }
    state.counters["trains_moving"] = static_cast<double>(moving) / frames;
    std::size_t most = framesByMoving.size() - 1;
    while (most > 0 && framesByMoving[most] == 0) {
        --most;
    }
    state.counters["most_trains_moving"] = static_cast<double>(most);
    state.counters["frame_with_most_trains_moving"] =
        1e6 * secondsByMoving[most] /
        static_cast<double>(std::max<std::int64_t>(1, framesByMoving[most]));
}

// A whole play of the level's stored solution on the virtual clock, from the level's start (the
// Enter is not timed, its figure is below) to the win: the taps the solver found, each made at
// its frame where the screen shows its train. Each play is on a fresh harness, as a player's
// first play, and the figures follow the level when it is retuned and its solution found again.
void LevelPlayToWin(benchmark::State& state, int level) {
    std::string error;
    const std::optional<tools::Solution> solution =
        tools::Solution::Read(std::filesystem::path(RAILBOX_ASSETS_DIR) / "Levels/Solutions" /
                                  ("Level" + std::to_string(level) + ".json"),
                              &error);
    if (!solution) {
        state.SkipWithError(error.c_str());
        return;
    }
    double simulated = 0;
    double wall = 0;
    for (auto _ : state) {
        tools::LevelPlay play(RAILBOX_ASSETS_DIR, level);
        std::string refusal;
        if (!play.Begin(&refusal)) {
            state.SkipWithError(
                ("level " + std::to_string(level) + " refused: " + refusal).c_str());
            return;
        }
        const double from = play.Seconds();
        const Clock::time_point begin = Clock::now();
        bool tapped = true;
        for (const tools::TimedTap& tap : solution->Taps) {
            if (!play.RunTo(tap.Frame) || !play.Tap(tap.Target)) {
                tapped = false;
                break;
            }
        }
        while (tapped && play.State() == tools::LevelPlay::Outcome::Playing &&
               play.Seconds() < tools::LevelPlay::kLongestPlaySeconds) {
            play.Step();
        }
        const Clock::time_point end = Clock::now();
        if (play.State() != tools::LevelPlay::Outcome::Won) {
            const char* why = !tapped ? "a tap of the solution found no train"
                              : play.State() == tools::LevelPlay::Outcome::Lost
                                  ? "the level was lost"
                                  : "no win";
            char message[160];
            std::snprintf(message, sizeof message, "level %d not won: %s, %.1f s into the play",
                          level, why, play.Seconds() - from);
            state.SkipWithError(message);
            return;
        }
        state.SetIterationTime(Seconds(end - begin));
        simulated += play.Seconds() - from;
        wall += Seconds(end - begin);
    }
    state.counters["simulated_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["speed_over_real_time"] = wall > 0 ? simulated / wall : 0;
}

// The entry into a level on a fresh harness: the game scene loaded, the level's map built and
// the level started.
void LevelEnter(benchmark::State& state, int level) {
    for (auto _ : state) {
        GameHarness harness(RAILBOX_ASSETS_DIR);
        const Clock::time_point begin = Clock::now();
        if (!Enter(state, harness, level)) {
            return;
        }
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(Seconds(end - begin));
    }
}

// What the art costs at start-up: the level's first frame drawn by a new software renderer of
// the given size rasterises every picture at that screen's scale and packs the atlas; the figure
// is that build alone.
void LevelAtlasBuild(benchmark::State& state, int level, int width, int height) {
    GameHarness harness(RAILBOX_ASSETS_DIR);
    if (!Enter(state, harness, level)) {
        return;
    }
    harness.Step();
    std::string error;
    if (!harness.Runtime().LoadArt(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        auto renderer = engine::SdlRenderer::CreateOffscreen(width, height, {}, &error);
        if (!renderer) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::WorldRenderer world(*renderer, harness.Runtime().Art());
        world.Draw(harness.Scene());
        if (world.AtlasBuilds() != 1) {
            state.SkipWithError("the first frame built no atlas");
            return;
        }
        state.SetIterationTime(world.LastAtlasSeconds());
    }
}

// The shipped level with the most trains (the later one of a tie): the heaviest frames.
int HeaviestLevel() {
    const engine::ResourceStore resources(RAILBOX_ASSETS_DIR);
    const game::LevelConfigLoader loader(resources);
    int heaviest = kLevel;
    std::size_t most = 0;
    for (int level = 1; level <= game::ConstantValues::MaxLevel; ++level) {
        const game::LevelConfigLoader::Result loaded = loader.Load(level);
        if (!loaded) {
            continue;
        }
        std::size_t trains = 0;
        for (const game::TrainListData& list : loaded.Config->TrainListDatas) {
            trains += list.TrainDatas.size();
        }
        if (trains >= most) {
            most = trains;
            heaviest = level;
        }
    }
    return heaviest;
}

void RegisterLevel(int level, bool drawn) {
    const std::string name = "Level" + std::to_string(level);
    benchmark::RegisterBenchmark((name + "FrameEveryTrainMovingLimitRaised").c_str(),
                                 LevelFrameEveryTrainMoving, level, Drawing::None, 0, 0)
        ->Iterations(2000)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    if (drawn) {
        for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            benchmark::RegisterBenchmark((name + "RenderedFrameEveryTrainMoving" + size).c_str(),
                                         LevelFrameEveryTrainMoving, level, Drawing::Software,
                                         width, height)
                ->Iterations(300)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
        for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            benchmark::RegisterBenchmark((name + "AtlasBuild" + size).c_str(), LevelAtlasBuild,
                                         level, width, height)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((name + "WindowFrameEveryTrainMoving").c_str(),
                                     LevelFrameEveryTrainMoving, level, Drawing::Window, 0, 0)
            ->Iterations(300)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark((name + "PlayToWin").c_str(), LevelPlayToWin, level)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "Enter").c_str(), LevelEnter, level)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

[[maybe_unused]] const bool registered = [] {
    RegisterLevel(kLevel, true);
    if (const int heaviest = HeaviestLevel(); heaviest != kLevel) {
        RegisterLevel(heaviest, false);
    }
    return true;
}();

}  // namespace
