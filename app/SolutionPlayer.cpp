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
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/TerminalText.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/PointerEvent.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxLine.h"
#include "game/boxes/TrainBoxFeeder.h"
#include "game/core/LevelParameters.h"
#include "game/core/ServiceContainer.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/flow/Game.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/GameplayState.h"
#include "game/flow/StateMachine.h"
#include "game/flow/WinState.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/ui/IViewContainer.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/WinPopUp.h"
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
// Seconds to the fourth decimal, as fine as SecondsText prints them.
constexpr double kTimeStep = 1e-4;

// Adding a half before the cast rounds to the nearest frame. With a step of 1/60, a quotient of
// 3599.9999 for 60 seconds would otherwise be cut to 3599.
long FramesIn(double seconds) {
    return static_cast<long>(seconds / engine::FrameTime::kFixedStep + 0.5);
}

// Callers may pass no string at all; the text is then dropped.
void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// A folder of the play's own under the system's temporary one when `wanted`, removed when the
// play ends (a killed play leaves it, so none is made when the caller names a folder).
class ScratchFolder {
public:
    // When no folder is wanted or none can be made, the path stays empty, which the destructor
    // takes as nothing to remove and Play as a reason to stop.
    explicit ScratchFolder(bool wanted) {
        if (!wanted) {
            return;
        }
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "railbox-play-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer, and `pattern` holds the real path afterwards.
        if (!ec && mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    // A copy would remove the folder while the other object still names it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            // The overload with an error code is used so that a failed removal does not throw out
            // of a destructor.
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
    // Keeps a reference only; the application must outlive this object.
    explicit BootedPlay(Application& application) : app_(application) {}

    engine::Runtime& Runtime() { return app_.GetRuntime(); }
    game::StateMachine& Machine() {
        return game::GameBootstrapper::Instance()->GetGame().GetStateMachine();
    }
    template <class TState>
    bool InState() {
        // Compares addresses: the machine's own object for TState is the active one or it is not.
        return Machine().ActiveState() == &Machine().GetState<TState>();
    }
    // Looked up in the scene at each call, so no pointer is kept from one level to the next; null
    // when the scene has none.
    game::EntryPoint* Entry() { return Runtime().GetScene().FindObjectOfType<game::EntryPoint>(); }
    // The state alone is not enough: the train handler and the map must exist too, since TapAt and
    // DigestLevel work on them.
    bool LevelBuilt() {
        game::EntryPoint* entry = Entry();
        return InState<game::GameplayState>() && entry && entry->GetTrainHandler() && entry->Map();
    }
    // A loss is read from the open pop-up, while a win is read from the state machine.
    bool Lost() {
        return game::ServiceContainer::Container()
            .Get<game::IViewContainer>()
            ->GetView<game::LosePopUp>(true)
            .IsOpen();
    }
    bool Won() { return InState<game::WinState>(); }
    // Between the clearing of a level and the building of the next.
    bool EntryCleared() {
        game::EntryPoint* entry = Entry();
        return entry && entry->IsClear;
    }
    // What the win pop-up's Next button does.
    void PressNext() {
        game::WinPopUp& view = game::ServiceContainer::Container()
                                   .Get<game::IViewContainer>()
                                   ->GetView<game::WinPopUp>(true);
        if (view.OnNext) {
            view.OnNext();
        }
    }
    // A play stopped by Ctrl-C or SIGTERM ends there, neither won nor lost.
    bool Ended() { return Won() || Lost() || Application::StopRequested(); }
    void Step() { app_.StepFrame(); }
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error) {
        return app_.SaveScreenshot(file, error);
    }

    // A press and release where the screen shows the train, as a player's finger gives them.
    bool TapAt(const tools::TapTarget& target) {
        game::EntryPoint* entry = Entry();
        if (!entry || !entry->GetTrainHandler() || !entry->Map()) {
            return false;
        }
        // Built anew for each tap, so the target is matched against the trains and the map of this
        // very frame.
        const tools::TrainLocator locator(*entry->GetTrainHandler(), *entry->Map());
        const game::TrainEngine* train = locator.Find(target);
        // The camera is asked for the application's canvas size, so that the projected point is in
        // the coordinates the pointer events use.
        const std::optional<engine::Camera> camera = engine::WorldRenderer::CameraOf(
            Runtime().GetScene(), {Application::kCanvasWidth, Application::kCanvasHeight});
        if (!train || !camera) {
            return false;
        }
        const engine::Vec2 point = camera->WorldToScreen(train->GetTransform().Position());
        // Down and Up go to the same point with no frame stepped between them, so the train cannot
        // move from under the press.
        Runtime().Pointer({engine::PointerEvent::Kind::Down, point});
        Runtime().Pointer({engine::PointerEvent::Kind::Up, point});
        // Says that the press was sent, not that the train set off.
        return true;
    }

    // Asks the preference store under the currency's own key, so the report tells what was saved
    // and not just what the running game holds.
    std::int64_t StoredCoins() {
        const game::CurrencyRepository& coins =
            game::ServiceContainer::Container().Get<game::ICurrencyService>()->Get(
                game::CurrencyType::hard_curr);
        return engine::Platform::Preferences().GetCount(coins.SaveKey(), coins.CurrencyCount());
    }

private:
    Application& app_;
};

std::string SecondsText(double seconds) {
    char text[32];
    // Always four decimals, so 12.5 gives "12.5000" and runs can be compared as text.
    std::snprintf(text, sizeof text, "%.4f", seconds);
    return text;
}

// The places are taken as the level ended, before a win moves the map on.
void DigestLevel(BootedPlay& game, PlayReport& report) {
    // Outcome, seconds, stored level and coins must already be in the report. What is added, and
    // in which order, defines the digest: a change here makes new digests differ from those noted
    // before.
    tools::Digest digest;
    // The word is hashed, not the enum's number, so reordering Ending leaves digests alone, while
    // rewording ToString changes them.
    digest.Add(ToString(report.Outcome));
    digest.Add(report.Seconds, kTimeStep);
    digest.Add(static_cast<std::int64_t>(report.StoredLevel));
    digest.Add(static_cast<std::int64_t>(report.Coins));
    game::EntryPoint* entry = game.Entry();
    // With no entry point or handler the trains are skipped and their count stays 0; the map below
    // is treated alike.
    const game::TrainHandler* handler = entry ? entry->GetTrainHandler() : nullptr;
    if (handler) {
        for (const game::TrainEngine* train : handler->ActiveEngines()) {
            // Only x and y count; a change in z alone does not show in the digest.
            const engine::Vec3 at = train->GetTransform().Position();
            digest.Add(at.x, kPlaceStep);
            digest.Add(at.y, kPlaceStep);
            digest.Add(static_cast<std::int64_t>(train->WagonsNotYetOccupied()));
            // Counted in the same walk, which relies on the report starting at 0: a second call on
            // one report would double the counts.
            ++report.Trains;
        }
    }
    const game::Map* map = entry ? entry->Map() : nullptr;
    if (map) {
        // The order of feeders, lines and boxes is part of the digest, so two boxes that swap
        // places in a line can change it even when the set of places is the same.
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

// The options are checked before a file is opened, and the first file that fails ends the reading,
// so the caller gets all solutions or none. The result has the order of SolutionFiles, which lets
// Play match the two by index.
std::optional<std::vector<tools::Solution>> ReadSolutions(const PlayOptions& options,
                                                          std::string* error) {
    if (options.SolutionFiles.empty()) {
        SetError(error, "no solution to play");
        return std::nullopt;
    }
    if (options.Rounds < 1) {
        SetError(error, "--rounds: at least 1, not " + std::to_string(options.Rounds));
        return std::nullopt;
    }
    if (options.Level && options.SolutionFiles.size() > 1) {
        SetError(error, "--level: plays one solution only, not " +
                            std::to_string(options.SolutionFiles.size()));
        return std::nullopt;
    }
    if (options.Level && *options.Level < 1) {
        SetError(error, "--level: level numbers start at 1, not " + std::to_string(*options.Level));
        return std::nullopt;
    }
    std::vector<tools::Solution> solutions;
    for (const std::filesystem::path& file : options.SolutionFiles) {
        std::optional<tools::Solution> solution = tools::Solution::Read(file, error);
        if (!solution) {
            return std::nullopt;
        }
        solutions.push_back(std::move(*solution));
    }
    return solutions;
}

// From the boot: the loading screen, then the gameplay state building the stored level.
bool EnterFirstLevel(BootedPlay& game, int level) {
    // Set before the first step, because the gameplay state builds whichever level is stored when
    // it is entered.
    game::LevelParameters::SetLevelNumber(level);
    // The limit counts stepped frames, so it is 60 seconds of game time however fast the machine
    // runs them.
    for (long waited = 0; !game.LevelBuilt() && waited < FramesIn(kLevelStartSeconds); ++waited) {
        game.Step();
    }
    return game.LevelBuilt();
}

// From a won level: Next on the win pop-up, then the level cleared and the next one built.
bool EnterNextLevel(BootedPlay& game, int level) {
    // A stored win has already moved the number on: after level 4 it is 5, and a solution for 5
    // needs no write. One for 9 does, and so does a second round of level 4, which sets 5 back to
    // 4. It must be done before Next is pressed.
    if (game::LevelParameters::LevelNumber() != level) {
        game::LevelParameters::SetLevelNumber(level);
    }
    game.PressNext();
    long waited = 0;
    // The clearing has to be seen first: until it happens EntryCleared is false, and the second
    // loop would end at once with the old level still standing. Both loops share `waited`, so
    // together they get one limit of 60 seconds.
    for (; !game.EntryCleared() && waited < FramesIn(kLevelStartSeconds); ++waited) {
        game.Step();
    }
    for (; game.EntryCleared() && waited < FramesIn(kLevelStartSeconds); ++waited) {
        game.Step();
    }
    // Checked afresh, since either loop may have ended by running out of frames.
    return !game.EntryCleared() && game.LevelBuilt();
}

// A picture of a level at one of its frames, taken as the play steps past it.
struct LevelShot {
    std::filesystem::path File;
    // Counted from the level's start; 0 is the level before its first step.
    long Frame = 0;
    bool Taken = false;
    // Not empty after a failed save; Play looks at it once the level is over.
    std::string Error;

    // The frame must match exactly, so this has to be called for each frame in turn, without gaps.
    void TakeIfDue(BootedPlay& game, long frame) {
        if (!Taken && frame == Frame) {
            // Set before saving, whether or not that succeeds, so a failed picture is not tried
            // again and the loop waiting for it in PlayLevel ends.
            Taken = true;
            game.SaveScreenshot(File, &Error);
        }
    }
};

// Plays an already built level in three stretches: the taps at their frames, then the wait for an
// ending, then, once the report is filled, any frames still needed for the picture. `notes` and
// `shot` may be null.
PlayReport PlayLevel(BootedPlay& game, int level, const tools::Solution& solution,
                     std::ostream* notes, LevelShot* shot) {
    PlayReport report;
    long frame = 0;
    // Every frame of the level goes through here, which keeps the frame count and the picture's
    // timing in line with the game.
    const auto step = [&] {
        game.Step();
        ++frame;
        if (shot) {
            shot->TakeIfDue(game, frame);
        }
    };
    if (shot) {
        // Frame 0 needs its own call, as `step` looks only after counting up.
        shot->TakeIfDue(game, frame);
    }
    for (std::size_t i = 0; i < solution.Taps.size() && !game.Ended(); ++i) {
        const tools::TimedTap& tap = solution.Taps[i];
        // A tap for frame N is sent after N steps. Taps at 30, 30 and 45 give 30 steps, two taps,
        // 15 steps and one tap; a tap whose frame has already passed is sent without waiting.
        while (frame < tap.Frame && !game.Ended()) {
            step();
        }
        // Asked again because the level may have ended during the wait; a tap that comes too late
        // for that reason is not counted as missed.
        if (!game.Ended() && !game.TapAt(tap.Target)) {
            // A missed tap is only counted and noted; the later taps are still played.
            ++report.MissedTaps;
            if (notes) {
                *notes << "Taps[" << i << "]: no train at " << tap.Target.ToString() << " at "
                       << tools::Solution::TimeOf(tap.Frame) << " s\n";
            }
        }
    }
    // The limit is fixed once, from the frame reached after the taps, so a long solution does not
    // use up the time left for its ending.
    for (const long last = frame + FramesIn(kLongestPlaySeconds); !game.Ended() && frame < last;) {
        step();
    }
    // An interrupt or a spent limit leaves neither a win nor a loss, and so gives Unended.
    report.Outcome = game.Won()    ? PlayReport::Ending::Won
                     : game.Lost() ? PlayReport::Ending::Lost
                                   : PlayReport::Ending::Unended;
    // Taken from the frame count, not a clock, so the same play gives the same time on any
    // machine.
    report.Seconds = static_cast<double>(frame) * engine::FrameTime::kFixedStep;
    report.StoredLevel = game::LevelParameters::LevelNumber();
    report.Coins = game.StoredCoins();
    // A stored win moved the stored level on; a failed change of the store left it.
    report.WinStored = report.Outcome != PlayReport::Ending::Won || report.StoredLevel == level + 1;
    // Must come before the loop below: the frames stepped there for a late picture would move
    // trains and boxes and change the digest.
    DigestLevel(game, report);
    // Only a picture due after the ending brings the play here; a stop request breaks the wait.
    while (shot && !shot->Taken && !Application::StopRequested()) {
        step();
    }
    return report;
}

}  // namespace

// These words are both printed and hashed into the digest.
const char* ToString(PlayReport::Ending ending) {
    switch (ending) {
        case PlayReport::Ending::Won:
            return "won";
        case PlayReport::Ending::Lost:
            return "lost";
        case PlayReport::Ending::Unended:
            return "not ended";
    }
    // Reached only by a value outside the enum; with no default label, a compiler can warn when a
    // new ending is left out above.
    return "unknown";
}

std::optional<PlayReport> SolutionPlayer::Play(const PlayOptions& options, std::string* error,
                                               std::ostream* notes, const PlayedHandler& onPlayed) {
    // Read before a folder is made or the game booted, so a broken file in the list stops the run
    // before the first play.
    const std::optional<std::vector<tools::Solution>> solutions = ReadSolutions(options, error);
    if (!solutions) {
        return std::nullopt;
    }
    // Declared before the application and so destroyed after it: the folder is removed once the
    // game that writes there is gone.
    ScratchFolder scratch(options.DataDir.empty());
    AppOptions appOptions;
    appOptions.headless = true;
    appOptions.dataDir = options.DataDir.empty() ? scratch.Path() : options.DataDir;
    appOptions.assetsDir = options.AssetsDir;
    appOptions.buildAssetsDir = options.BuildAssetsDir;
    appOptions.vision = options.Vision;
    // Can be empty only when the scratch folder was wanted and could not be made, as a folder
    // named by the caller is not empty.
    if (appOptions.dataDir.empty()) {
        SetError(error, "no temporary folder for the play's data; pass --data-dir");
        return std::nullopt;
    }
    // Caught from before the boot, so an interrupt while the game starts is not lost.
    Application::CatchStopSignals();
    std::unique_ptr<Application> application = Application::Create(appOptions, error);
    if (!application) {
        return std::nullopt;
    }
    BootedPlay game(*application);
    LevelShot shot;
    shot.File = options.Screenshot;
    shot.Frame = FramesIn(options.ScreenshotAt);
    // Also tells how to enter a level: while it is empty nothing has been played and the level
    // comes from the boot, afterwards from the win pop-up.
    std::optional<PlayReport> report;
    for (int round = 0; round < options.Rounds; ++round) {
        for (std::size_t i = 0; i < solutions->size(); ++i) {
            const tools::Solution& solution = (*solutions)[i];
            // The override is allowed with one solution only, but holds for each of its rounds.
            const int level = options.Level.value_or(solution.Level);
            const bool entered =
                report ? EnterNextLevel(game, level) : EnterFirstLevel(game, level);
            if (!entered) {
                SetError(error, "level " + std::to_string(level) + " was not started by the game");
                return std::nullopt;
            }
            // With 2 rounds of 3 solutions this is true for round 1, i 2 alone, so one picture is
            // taken in the whole series.
            const bool last = round + 1 == options.Rounds && i + 1 == solutions->size();
            report = PlayLevel(game, level, solution, notes,
                               last && !options.Screenshot.empty() ? &shot : nullptr);
            if (!shot.Error.empty()) {
                SetError(error, shot.Error);
                return std::nullopt;
            }
            report->SolutionFile = options.SolutionFiles[i];
            if (onPlayed) {
                onPlayed(*report);
            }
            // The next level is entered through the win pop-up from a stored win, so the series
            // cannot go on from anything else; the report returned is then that of the play that
            // stopped it.
            if (report->Outcome != PlayReport::Ending::Won || !report->WinStored) {
                return report;
            }
        }
    }
    return report;
}

int SolutionPlayer::Run(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    // One solution played in several rounds is a series as well.
    const bool series = options.SolutionFiles.size() > 1 || options.Rounds > 1;
    int played = 0;
    // A series tells each play at once, so a watcher sees the game between two levels.
    const PlayedHandler printLine = [&](const PlayReport& report) {
        // Runs on across rounds: with 3 solutions, the first play of the second round is play 4.
        ++played;
        out << "play " << played << ' '
            << engine::TerminalText::Escape(report.SolutionFile.filename().string()) << ": "
            << ToString(report.Outcome) << (report.WinStored ? "" : " but not stored") << ", "
            << SecondsText(report.Seconds) << " s, stored level " << report.StoredLevel
            << ", coins " << report.Coins << ", missed taps " << report.MissedTaps << ", digest "
            << report.Digest << std::endl;
    };
    std::string error;
    std::optional<PlayReport> report;
    try {
        // A single play gets an empty handler, which Play skips, because its result is printed in
        // full below.
        report = Play(options, &error, &err, series ? printLine : PlayedHandler{});
    } catch (const std::exception& fault) {
        // As the game's own loop: a fault in a frame stops the play, not the process.
        error = std::string("the game met a fault and stopped; what was stored is kept (") +
                fault.what() + ")";
    }
    // Also the way out after an exception: the assignment was never made, so the report is empty
    // even if earlier plays of the series were won and printed.
    if (!report) {
        err << "play: " << engine::TerminalText::Escape(error) << '\n';
        return 1;
    }
    if (!options.Screenshot.empty()) {
        out << "screenshot: "
            << engine::TerminalText::Escape(std::filesystem::absolute(options.Screenshot).string())
            << '\n';
    }
    // A series has already printed a line for each play, so the long form is for a single one.
    if (!series) {
        out << "outcome: " << ToString(report->Outcome)
            << (report->WinStored ? "" : " but not stored") << '\n';
        out << "time: " << SecondsText(report->Seconds) << " s\n";
        out << "stored level: " << report->StoredLevel << '\n';
        out << "coins: " << report->Coins << '\n';
        out << "trains left: " << report->Trains << '\n';
        out << "boxes left: " << report->Boxes << '\n';
        out << "missed taps: " << report->MissedTaps << '\n';
        out << "digest: " << report->Digest << '\n';
    }
    // False only for a win, since PlayLevel sets it true for the other endings.
    if (!report->WinStored) {
        err << "play: the win of level " << report->StoredLevel
            << " was not stored (see the error above); the player would lose it\n";
        return 1;
    }
    // A series stops at its first play that is not won, so a last report that is won means all
    // were.
    return report->Outcome == PlayReport::Ending::Won ? 0 : 1;
}

}  // namespace app
