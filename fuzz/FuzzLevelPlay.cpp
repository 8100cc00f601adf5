// FuzzLevelPlay: starting and playing a fuzzed level on the kept game scene.
#include "fuzz/FuzzLevelPlay.h"

#include <charconv>

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "game/core/ConstantValues.h"
#include "game/trains/TrainEngine.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"

namespace fuzz {
namespace {

constexpr std::string_view kLevelPrefix = "Level";
// Frames between two looks for a train to tap.
constexpr int kTapEveryFrames = 20;
// Trains looked at on each trail, from its head.
constexpr std::size_t kTrainsPerTrail = 3;

}  // namespace

FuzzLevelPlay::FuzzLevelPlay() : harness_(RAILBOX_ASSETS_DIR), loader_(harness_.Resources()) {
    // The harness collects the log; silenced, an iteration does not format its lines.
    engine::Log::SetLevel(engine::LogLevel::Off);
    harness_.LoadGameScene();
}

int FuzzLevelPlay::LevelNamed(std::string_view name) {
    int level = 0;
    if (!name.starts_with(kLevelPrefix)) {
        return 1;
    }
    const std::string_view digits = name.substr(kLevelPrefix.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    const bool whole = error == std::errc() && end == digits.data() + digits.size();
    return whole && level >= 1 && level <= game::ConstantValues::MaxLevel ? level : 1;
}

void FuzzLevelPlay::Clear() {
    harness_.Entry().ClearLevel();
    harness_.ClearEvents();
}

void FuzzLevelPlay::Play(int level, const game::LevelConfig& config) {
    Clear();
    if (harness_.Start(level, config)) {
        Run();
    }
}

void FuzzLevelPlay::PlayOn(game::Map& map, int level, const game::LevelConfig& config) {
    Clear();
    // The entry point keeps a map whose template is the configuration's.
    map.TemplateName = config.Map;
    harness_.Entry().SetMap(&map);
    if (harness_.Start(level, config)) {
        Run();
    }
}

void FuzzLevelPlay::Run() {
    const int frames = static_cast<int>(kPlaySeconds / engine::FrameTime::kFixedStep);
    int taps = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        harness_.Step();
        if (taps < kMostTaps && frame % kTapEveryFrames == 0 && TapOne()) {
            ++taps;
        }
    }
}

bool FuzzLevelPlay::TapOne() {
    if (!harness_.HasRoomToMove()) {
        return false;
    }
    const std::size_t trails = harness_.Map().StartTrails.size();
    for (std::size_t trail = 0; trail < trails; ++trail) {
        for (std::size_t index = 0; index < kTrainsPerTrail; ++index) {
            game::TrainEngine* train = harness_.Train(trail, index);
            if (train && harness_.IsTappable(*train)) {
                harness_.Tap(*train);
                return true;
            }
        }
    }
    return false;
}

}  // namespace fuzz
