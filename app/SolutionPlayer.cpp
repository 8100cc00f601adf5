// SolutionPlayer: a solution file played through the booted game.
#include "app/SolutionPlayer.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <system_error>
#include <vector>

#include "app/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Scene.h"
#include "engine/core/TerminalText.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/PointerEvent.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxLine.h"
#include "game/boxes/TrainBoxFeeder.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/frame/Game.h"
#include "game/frame/GameBootstrapper.h"
#include "game/frame/GameplayState.h"
#include "game/frame/LevelParameters.h"
#include "game/frame/ServiceContainer.h"
#include "game/frame/StateMachine.h"
#include "game/frame/WinState.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/ui/IViewContainer.h"
#include "game/ui/LosePopUp.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"
#include "tools/solver/Digest.h"
#include "tools/solver/Solution.h"
#include "tools/solver/TrainLocator.h"

namespace app {
namespace {

// Far longer than the loading screen and the level's load.
constexpr double kLevelStartSeconds = 60;
// After the last tap, as long as the solver lets a play run.
constexpr double kLongestPlaySeconds = 900;
// Places to a hundredth of a unit: a digest that moves with any real change of a play.
constexpr double kPlaceStep = 0.01;
constexpr double kTimeStep = 1e-4;

long FramesIn(double seconds) {
    return static_cast<long>(seconds / engine::FrameTime::kFixedStep + 0.5);
}

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// A folder of the play's own under the system's temporary one, removed when the play ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "railbox-play-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The booted game as a play sees it.
class BootedPlay {
public:
    explicit BootedPlay(Application& application) : app_(application) {}

    engine::Runtime& Runtime() { return app_.GetRuntime(); }
    game::StateMachine& Machine() {
        return game::GameBootstrapper::Instance()->GetGame().GetStateMachine();
    }
    template <class TState>
    bool InState() {
        return Machine().ActiveState() == &Machine().GetState<TState>();
    }
    game::EntryPoint* Entry() { return Runtime().GetScene().FindObjectOfType<game::EntryPoint>(); }
    bool LevelBuilt() {
        game::EntryPoint* entry = Entry();
        return InState<game::GameplayState>() && entry && entry->GetTrainHandler() && entry->Map();
    }
    bool Lost() {
        return game::ServiceContainer::Container()
            .Get<game::IViewContainer>()
            ->GetView<game::LosePopUp>(true)
            .IsOpen();
    }
    bool Won() { return InState<game::WinState>(); }
    bool Ended() { return Won() || Lost(); }
    void Step() { app_.StepFrame(); }

    // A press and release where the screen shows the train, as a player's finger gives them.
    bool TapAt(const tools::TapTarget& target) {
        game::EntryPoint* entry = Entry();
        if (!entry || !entry->GetTrainHandler() || !entry->Map()) {
            return false;
        }
        const tools::TrainLocator locator(*entry->GetTrainHandler(), *entry->Map());
        const game::TrainEngine* train = locator.Find(target);
        const std::optional<engine::Camera> camera = engine::WorldRenderer::CameraOf(
            Runtime().GetScene(), {Application::kCanvasWidth, Application::kCanvasHeight});
        if (!train || !camera) {
            return false;
        }
        const engine::Vec2 point = camera->WorldToScreen(train->GetTransform().Position());
        Runtime().Pointer({engine::PointerEvent::Kind::Down, point});
        Runtime().Pointer({engine::PointerEvent::Kind::Up, point});
        return true;
    }

    int Coins() {
        return game::ServiceContainer::Container()
            .Get<game::ICurrencyService>()
            ->Get(game::CurrencyType::hard_curr)
            .CurrencyCount();
    }

private:
    Application& app_;
};

// The places are taken as the level ended, before a win moves the map on.
void DigestLevel(BootedPlay& game, PlayReport& report) {
    tools::Digest digest;
    digest.Add(ToString(report.Outcome));
    digest.Add(report.Seconds, kTimeStep);
    digest.Add(static_cast<std::int64_t>(report.StoredLevel));
    digest.Add(static_cast<std::int64_t>(report.Coins));
    game::EntryPoint* entry = game.Entry();
    const game::TrainHandler* handler = entry ? entry->GetTrainHandler() : nullptr;
    if (handler) {
        for (const game::TrainEngine* train : handler->ActiveEngines()) {
            const engine::Vec3 at = train->GetTransform().Position();
            digest.Add(at.x, kPlaceStep);
            digest.Add(at.y, kPlaceStep);
            digest.Add(static_cast<std::int64_t>(train->WagonsNotYetOccupied()));
            ++report.Trains;
        }
    }
    const game::Map* map = entry ? entry->Map() : nullptr;
    if (map) {
        for (const game::TrainBoxFeeder* feeder : map->BoxFeeders) {
            for (const game::BoxLine& line : feeder->BoxLines()) {
                for (const game::Box* box : line.Boxes()) {
                    const engine::Vec3 at = box->GetTransform().Position();
                    digest.Add(at.x, kPlaceStep);
                    digest.Add(at.y, kPlaceStep);
                    ++report.Boxes;
                }
            }
        }
    }
    report.Digest = digest.Hex();
}

}  // namespace

const char* ToString(PlayReport::Ending ending) {
    switch (ending) {
        case PlayReport::Ending::Won:
            return "won";
        case PlayReport::Ending::Lost:
            return "lost";
        case PlayReport::Ending::Unended:
            return "not ended";
    }
    return "unknown";
}

std::optional<PlayReport> SolutionPlayer::Play(const PlayOptions& options, std::string* error,
                                               std::ostream* notes) {
    const std::optional<tools::Solution> solution =
        tools::Solution::Read(options.SolutionFile, error);
    if (!solution) {
        return std::nullopt;
    }
    const int level = options.Level.value_or(solution->Level);
    if (level < 1) {
        SetError(error, "--level: level numbers start at 1, not " + std::to_string(level));
        return std::nullopt;
    }
    ScratchFolder scratch;
    AppOptions appOptions;
    appOptions.headless = true;
    appOptions.dataDir = options.DataDir.empty() ? scratch.Path() : options.DataDir;
    appOptions.assetsDir = options.AssetsDir;
    appOptions.buildAssetsDir = options.BuildAssetsDir;
    if (appOptions.dataDir.empty()) {
        SetError(error, "no temporary folder for the play's data; pass --data-dir");
        return std::nullopt;
    }
    std::unique_ptr<Application> application = Application::Create(appOptions, error);
    if (!application) {
        return std::nullopt;
    }
    game::LevelParameters::SetLevelNumber(level);
    BootedPlay game(*application);
    long waited = 0;
    while (!game.LevelBuilt() && waited++ < FramesIn(kLevelStartSeconds)) {
        game.Step();
    }
    if (!game.LevelBuilt()) {
        SetError(error, "level " + std::to_string(level) + " was not started by the game");
        return std::nullopt;
    }
    PlayReport report;
    long frame = 0;
    for (std::size_t i = 0; i < solution->Taps.size() && !game.Ended(); ++i) {
        const tools::TimedTap& tap = solution->Taps[i];
        for (; frame < tap.Frame && !game.Ended(); ++frame) {
            game.Step();
        }
        if (!game.Ended() && !game.TapAt(tap.Target)) {
            ++report.MissedTaps;
            if (notes) {
                *notes << "Taps[" << i << "]: no train at " << tap.Target.ToString() << " at "
                       << tools::Solution::TimeOf(tap.Frame) << " s\n";
            }
        }
    }
    for (const long last = frame + FramesIn(kLongestPlaySeconds); !game.Ended() && frame < last;
         ++frame) {
        game.Step();
    }
    report.Outcome = game.Won()    ? PlayReport::Ending::Won
                     : game.Lost() ? PlayReport::Ending::Lost
                                   : PlayReport::Ending::Unended;
    report.Seconds = static_cast<double>(frame) * engine::FrameTime::kFixedStep;
    report.StoredLevel = game::LevelParameters::LevelNumber();
    report.Coins = game.Coins();
    DigestLevel(game, report);
    return report;
}

int SolutionPlayer::Run(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<PlayReport> report = Play(options, &error, &err);
    if (!report) {
        err << "play: " << engine::TerminalText::Escape(error) << '\n';
        return 1;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.4f", report->Seconds);
    out << "outcome: " << ToString(report->Outcome) << '\n';
    out << "time: " << seconds << " s\n";
    out << "stored level: " << report->StoredLevel << '\n';
    out << "coins: " << report->Coins << '\n';
    out << "trains left: " << report->Trains << '\n';
    out << "boxes left: " << report->Boxes << '\n';
    out << "missed taps: " << report->MissedTaps << '\n';
    out << "digest: " << report->Digest << '\n';
    return report->Outcome == PlayReport::Ending::Won ? 0 : 1;
}

}  // namespace app
