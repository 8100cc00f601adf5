// SolutionPlayer: `railbox play SOLUTION.json`: a solution played headless through the real
// game, booted as the application boots headless: the loading screen, the gameplay state
// entering the level, and each tap a press and release at the screen point where the train is
// seen, through the camera and the input service, at the solution's virtual time from the
// level's start. It tells the outcome and a digest of the final state. Several solutions are
// played one after the other in the same booted game, each next level entered through the win
// pop-up's Next as a player goes on, so a long session runs in one process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ColourVision.h"

namespace app {

struct PlayOptions {
    // Played in this order; a play that is not won ends the series.
    std::vector<std::filesystem::path> SolutionFiles;
    // The whole list played this many times over.
    int Rounds = 1;
    // The level played instead of the solution's; for one solution only.
    std::optional<int> Level;
    // Empty: a fresh folder of its own, removed afterwards, so every run starts alike.
    std::filesystem::path DataDir;
    std::filesystem::path AssetsDir;
    std::filesystem::path BuildAssetsDir;
    // Empty, or a PNG of the last solution's level at `ScreenshotAt` seconds of its game time,
    // counted from its start as the taps are; a time past the level's end shows what follows
    // (the win or lose pop-up).
    std::filesystem::path Screenshot;
    double ScreenshotAt = 0;
    engine::ColourVision::Kind Vision = engine::ColourVision::Kind::Normal;
};

// What a play ended in, and its digest: a hash of the outcome, the level's time, the stored
// level and coins, and every train's and box's place, rounded.
struct PlayReport {
    enum class Ending { Won, Lost, Unended };
    Ending Outcome = Ending::Unended;
    double Seconds = 0;
    int StoredLevel = 0;
    // As stored, not as the game shows them.
    std::int64_t Coins = 0;
    // A win whose change of the store failed (a full disk) is told, and the play is not won.
    bool WinStored = true;
    int Trains = 0;
    int Boxes = 0;
    std::string Digest;
    // Taps that found no train where the solution aims them.
    int MissedTaps = 0;
    std::filesystem::path SolutionFile;
};

class SolutionPlayer {
public:
    // Told of each play as it ends, before the next begins.
    using PlayedHandler = std::function<void(const PlayReport&)>;

    // The last play's report, or nothing with `error` (a broken solution file naming the field,
    // a game that cannot start or a level that cannot be built).
    static std::optional<PlayReport> Play(const PlayOptions& options, std::string* error,
                                          std::ostream* notes = nullptr,
                                          const PlayedHandler& onPlayed = {});
    // Prints the outcome and the digest (a line a play for a series, each as it ends); 0 when
    // every play is won and stored, 1 on anything else.
    static int Run(const PlayOptions& options, std::ostream& out, std::ostream& err);
};

const char* ToString(PlayReport::Ending ending);

}  // namespace app
