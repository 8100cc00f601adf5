// `railbox play`: every shipped solution won through the booted game, the same digest on every
// run, and broken, mismatched and losing solutions ending in exit code 1 with their message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "app/SolutionPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/ColourVision.h"
#include "tests/support/FullDiskVfs.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/solver/FixtureLevels.h"
#include "tools/solver/LevelPlay.h"
#include "tools/solver/Solution.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Built once, before the tests run; they join file names to it, and ShippedSolutions lists it.
const fs::path kSolutions = fs::path(RAILBOX_ASSETS_DIR) / "Levels/Solutions";

// What one call of the player gave back. The two streams are kept apart so that a test can require
// one of them to be empty.
struct PlayRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Calls the player inside the test's own process rather than starting the program, so a log sink
// or a full disk set up by a test acts on the play.
PlayRun RunWith(const PlayOptions& options) {
    std::ostringstream out;
    std::ostringstream err;
    PlayRun run;
    run.exitCode = SolutionPlayer::Run(options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Only the assets folder varies between tests; the built assets stay the same even when a
// fixture's folder stands in for the shipped levels.
PlayOptions OptionsFor(std::vector<fs::path> solutions, const fs::path& assets) {
    PlayOptions options;
    options.SolutionFiles = std::move(solutions);
    options.AssetsDir = assets;
    options.BuildAssetsDir = RAILBOX_BUILD_ASSETS_DIR;
    return options;
}

// Passes `rounds` and `level` on unchecked, since some tests hand over values that the player
// itself must refuse. Without a level, a solution is played on the level its file names.
PlayRun RunSeries(std::vector<fs::path> solutions, int rounds,
                  const fs::path& assets = RAILBOX_ASSETS_DIR,
                  std::optional<int> level = std::nullopt) {
    PlayOptions options = OptionsFor(std::move(solutions), assets);
    options.Rounds = rounds;
    options.Level = level;
    return RunWith(options);
}

// The play of level 1's solution with a picture at `at` seconds of its level.
PlayRun RunShot(const fs::path& file, double at,
                engine::ColourVision::Kind vision = engine::ColourVision::Kind::Normal) {
    // Rounds and Level keep the defaults of PlayOptions. The time may lie past the level's end,
    // which is how a test gets a picture of the win pop-up.
    PlayOptions options = OptionsFor({kSolutions / "Level1.json"}, RAILBOX_ASSETS_DIR);
    options.Screenshot = file;
    options.ScreenshotAt = at;
    options.Vision = vision;
    return RunWith(options);
}

// The red, green and blue of the picture at a fraction of its width and height.
engine::ColourVision::Rgb8 PixelOf(const fs::path& png, double across, double down) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) {
        ADD_FAILURE() << png << ": " << IMG_GetError();
        // ADD_FAILURE marks the test as failed but does not leave the function, so some colour
        // still has to be returned.
        return {};
    }
    // RGBA32 puts the bytes in the order red, green, blue, alpha on every machine, whatever format
    // the PNG was loaded in. The conversion makes a new surface, so the loaded one can be freed
    // right away.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The fraction is cut down to a whole pixel: 0.25 of a width of 800 is column 200. It must
    // stay below 1, as 1.0 would land one past the last column.
    const int x = static_cast<int>(rgba->w * across);
    const int y = static_cast<int>(rgba->h * down);
    // Rows are stepped by `pitch`, their length in bytes, because a surface may pad its rows
    // beyond four bytes a pixel.
    const auto* pixel = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    // Copied out before the surface is freed, as `pixel` points into its memory.
    const engine::ColourVision::Rgb8 colour{pixel[0], pixel[1], pixel[2]};
    SDL_FreeSurface(rgba);
    return colour;
}

// One solution for one round prints a report of `key: value` lines, which LineOf reads. A series
// prints one line for each play instead, which LinesOf splits.
PlayRun RunPlay(const fs::path& solution, const fs::path& assets = RAILBOX_ASSETS_DIR,
                std::optional<int> level = std::nullopt) {
    return RunSeries({solution}, 1, assets, level);
}

// A newline at the end adds no empty last line, so "a\nb\n" gives two lines and an empty text
// none. The series tests rely on this to count plays.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Returns the key together with its value, "outcome: won" for the key "outcome", or an empty text
// if the key is missing. The first match counts, even in the middle of a line. A last line without
// a newline is taken to the end of the text, since substr clamps the length.
std::string LineOf(const std::string& text, const std::string& key) {
    const auto at = text.find(key + ": ");
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

// Every file there, found when the test runs: a solution added later is played at once.
std::vector<fs::path> ShippedSolutions() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSolutions)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // The order of a directory listing is unspecified, so sorting keeps runs comparable. It is
    // text order: Level10.json comes before Level2.json.
    std::sort(files.begin(), files.end());
    return files;
}

// The disk fills as the level is won: the play tells the win was not stored, the store says the
// disk is full, and the exit code is not 0.
TEST(Play, AWinTheFullDiskDidNotStoreIsToldAndExitsNonZero) {
    tests::FullDiskVfs disk;
    std::vector<std::string> errors;
    // The disk is made full from inside the log call that reports LEVEL_COMPLETE, so the level
    // itself is played with room to write and only what is stored after that line meets the full
    // disk. Errors are copied into strings because the view belongs to the logger.
    engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view text) {
        if (text.find("LEVEL_COMPLETE") != std::string_view::npos) {
            tests::FullDiskVfs::SetFull(true);
        }
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    const PlayRun run = RunPlay(kSolutions / "Level1.json");
    // The sink holds a reference to `errors`, so it must be taken out before that vector goes. The
    // full flag is static and would otherwise carry over into later tests in this process.
    engine::Log::SetSink({});
    tests::FullDiskVfs::SetFull(false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(LineOf(run.out, "outcome"), "outcome: won but not stored");
    EXPECT_NE(run.err.find("was not stored"), std::string::npos) << run.err;
    // The store's complaint arrives through the log and the player's through its error stream, so
    // the two are checked in different places.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("the disk is full: this win could not be saved") != std::string::npos;
    }));
}

TEST(Play, EveryShippedSolutionWinsItsLevelThroughTheBootedGame) {
    const std::vector<fs::path> files = ShippedSolutions();
    // Without a lower bound, an empty folder would let the loop below pass without playing
    // anything.
    ASSERT_GE(files.size(), 3u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::string error;
        const auto solution = tools::Solution::Read(file, &error);
        ASSERT_TRUE(solution) << error;
        // The file name has to agree with the level inside the file: level 3 belongs in
        // Level3.json.
        EXPECT_EQ(file.filename().string(), "Level" + std::to_string(solution->Level) + ".json");
        const PlayRun run = RunPlay(file);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(LineOf(run.out, "outcome"), "outcome: won");
        // The stored level is the one to play next, so winning level 3 stores 4.
        EXPECT_EQ(LineOf(run.out, "stored level"),
                  "stored level: " + std::to_string(solution->Level + 1));
        EXPECT_EQ(LineOf(run.out, "missed taps"), "missed taps: 0");
        EXPECT_EQ(run.err, "");
    }
}

TEST(Play, TheSameSolutionGivesTheSameDigestOnEveryRunAndAnotherPlayAnother) {
    const PlayRun first = RunPlay(kSolutions / "Level3.json");
    const PlayRun again = RunPlay(kSolutions / "Level3.json");
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // The whole report is compared, not just the digest, so nothing that differs between runs,
    // such as the time the machine took, may appear in it.
    EXPECT_EQ(first.out, again.out);
    const std::string digest = LineOf(first.out, "digest");
    // The key with its colon and space is 8 characters and the digest 16, so the line is 24 long.
    EXPECT_EQ(digest.size(), std::string("digest: ").size() + 16) << first.out;
    EXPECT_NE(LineOf(RunPlay(kSolutions / "Level2.json").out, "digest"), digest);
}

TEST(Play, ABrokenSolutionFileExitsOneNamingTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Taps": []})", "broken.json: Level: missing key"},
        {R"({"Level": 3, "Taps": [{"Time": "soon", "Trail": 0, "Index": 0}]})",
         "broken.json: Taps[0].Time: \"soon\" is not a time of 0 s or more"},
        {R"({"Level": 3, "Taps": [{"Time": 1}]})",
         "broken.json: Taps[0]: names no train: give Trail and Index, or WaitingPlace"},
        {"{", "broken.json: not JSON"},
        {R"({"Level": 3, "Taps": [], "Level": 4})", "broken.json: Level: appears twice"},
    };
    ::tests::TempFolder folder("play");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = folder.Path() / "broken.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the play reads it. Each case overwrites the file of the one before.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const PlayRun run = RunPlay(file);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing is played";
    }
    EXPECT_NE(
        RunPlay(folder.Path() / "missing.json").err.find("missing.json: the file cannot be read"),
        std::string::npos);
}

// Before, a FIFO solution waited for a writer for good, /dev/zero was read without end and a deep
// list crashed the message that quoted it.
TEST(Play, ASolutionThatIsNoFileOrNestsTooDeepIsRefusedAtOnce) {
    ::tests::TempFolder folder("play");
    const fs::path fifo = folder.Path() / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Level holds 100000 lists inside one another. The expected message is matched only by the
    // start of the path to the fault.
    const fs::path deep = folder.Path() / "deep.json";
    std::ofstream(deep, std::ios::binary)
        << "{\"Level\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    const struct {
        fs::path file;
        std::string message;
    } cases[] = {
        {fifo, "pipe.json: is a FIFO, not a regular file"},
        {"/dev/zero", "/dev/zero: is a character device, not a regular file"},
        {folder.Path(), ": is a folder, not a regular file"},
        {deep, "deep.json: Level[0][0][0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const PlayRun run = RunPlay(c.file);
        EXPECT_EQ(run.exitCode, 1);
        // The failure text is cut to 1000 characters, as a message about the deep file could be
        // very long.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err.substr(0, 1000);
        EXPECT_EQ(run.out, "");
    }
}

// A play that taps the first train standing ready, every time, on a fixture that cannot be won.
tools::Solution LosingSolution(const tools::testing::FixtureLevels& fixture) {
    // Plays the level directly through LevelPlay and records each tap, giving a solution file that
    // the booted game can then be made to lose with.
    tools::LevelPlay play(fixture.Root(), tools::testing::FixtureLevels::kLevel);
    tools::Solution solution{tools::testing::FixtureLevels::kLevel, {}};
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // a solution.
    EXPECT_TRUE(play.Begin());
    auto outcome = play.Advance(play.Now());
    while (outcome == tools::LevelPlay::Outcome::Playing) {
        // The choice is kept from before the tap, and Advance is given that earlier one. The tap
        // is recorded with its frame before it is made. `front` needs a train to be tappable
        // whenever the outcome is still Playing.
        const tools::LevelPlay::Choice choice = play.Now();
        solution.Taps.push_back({play.Frame(), choice.Tappable.front()});
        play.Tap(choice.Tappable.front());
        outcome = play.Advance(choice);
    }
    EXPECT_EQ(outcome, tools::LevelPlay::Outcome::Lost);
    return solution;
}

TEST(Play, ALosingOrMismatchedSolutionExitsOneWithItsOutcome) {
    tools::testing::FixtureLevels fixture;
    fixture.Write(5, 1);
    const fs::path losing = fixture.Root() / "Losing.json";
    std::string error;
    ASSERT_TRUE(LosingSolution(fixture).Write(losing, &error)) << error;

    const PlayRun lost = RunPlay(losing, fixture.Root());
    EXPECT_EQ(lost.exitCode, 1);
    EXPECT_EQ(LineOf(lost.out, "outcome"), "outcome: lost");
    EXPECT_EQ(LineOf(lost.out, "stored level"), "stored level: 1") << "a loss stores nothing";

    // Level 1's solution is forced onto level 3. How that play ends is left open, only that it is
    // not won; the stored level stays 3, where a win would have made it 4.
    const PlayRun elsewhere = RunPlay(kSolutions / "Level1.json", RAILBOX_ASSETS_DIR, 3);
    EXPECT_EQ(elsewhere.exitCode, 1);
    EXPECT_NE(LineOf(elsewhere.out, "outcome"), "outcome: won");
    EXPECT_EQ(LineOf(elsewhere.out, "stored level"), "stored level: 3");
}

TEST(Play, ASeriesPlaysEverySolutionInOneGameEnteringEachLevelByNext) {
    const PlayRun run = RunSeries(
        {kSolutions / "Level1.json", kSolutions / "Level2.json", kSolutions / "Level3.json"}, 2);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = LinesOf(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    // Coins won on the same level, a round apart: the game and its store ran on between plays.
    const int coinsPaid[] = {10, 15, 20, 10, 15, 20};
    int coins = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // Six lines come from three solutions in two rounds, so `i` of 4 is play 5, on level 2.
        // The coins add up across rounds: 10, 25, 45, 55, 70, 90.
        const int level = static_cast<int>(i % 3) + 1;
        coins += coinsPaid[i];
        // Searching backwards from position 0 can match only at the very start, so this tests how
        // the line begins.
        EXPECT_EQ(lines[i].rfind("play " + std::to_string(i + 1) + " Level" +
                                     std::to_string(level) + ".json: won, ",
                                 0),
                  0u);
        // The stored level follows the latest win and is not the highest reached: play 3 stores 4,
        // then play 4 stores 2 again, with 55 coins.
        EXPECT_NE(lines[i].find(", stored level " + std::to_string(level + 1) + ", coins " +
                                std::to_string(coins) + ", missed taps 0, "),
                  std::string::npos);
    }
    // Each play is the same play as on a fresh boot: the same time from the level's start.
    EXPECT_NE(lines[1].find(": won, " + LineOf(RunPlay(kSolutions / "Level2.json").out, "time")
                                            .substr(std::string("time: ").size())),
              std::string::npos);
}

TEST(Play, ASeriesEndsAtThePlayThatIsNotWonAndRefusesWhatItCannotPlay) {
    const PlayRun mismatched = RunSeries(
        {kSolutions / "Level1.json", kSolutions / "Level3.json", kSolutions / "Level2.json"}, 1);
    EXPECT_EQ(mismatched.exitCode, 0) << "a series may play levels in any order";

    tools::testing::FixtureLevels fixture;
    fixture.Write(5, 1);
    const fs::path losing = fixture.Root() / "Losing.json";
    std::string error;
    ASSERT_TRUE(LosingSolution(fixture).Write(losing, &error)) << error;
    // Two files for three rounds would be six plays; the single line below shows that the first
    // loss ends them all.
    const PlayRun stopped = RunSeries({losing, losing}, 3, fixture.Root());
    EXPECT_EQ(stopped.exitCode, 1);
    const std::vector<std::string> lines = LinesOf(stopped.out);
    ASSERT_EQ(lines.size(), 1u) << stopped.out;
    EXPECT_EQ(lines[0].rfind("play 1 Losing.json: lost, ", 0), 0u) << lines[0];

    struct Case {
        std::vector<fs::path> solutions;
        int rounds;
        std::optional<int> level;
        const char* message;
    };
    // In the last case the first file is good, yet nothing may be printed, so all files have to be
    // read before the first play starts.
    const Case cases[] = {
        {{kSolutions / "Level1.json", kSolutions / "Level2.json"},
         1,
         2,
         "play: --level: plays one solution only, not 2"},
        {{kSolutions / "Level1.json"}, 0, std::nullopt, "play: --rounds: at least 1, not 0"},
        {{kSolutions / "Level1.json", kSolutions / "Missing.json"},
         1,
         std::nullopt,
         "Missing.json: the file cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const PlayRun run = RunSeries(c.solutions, c.rounds, RAILBOX_ASSETS_DIR, c.level);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing is played";
    }
}

// A picture during the level shows the map; one past its end shows the win pop-up; either way
// the play is the same play, and a colour vision changes only how the picture is seen.
TEST(Play, AScreenshotShowsTheLevelAtItsTimeOrWhatFollowsItsEnd) {
    ::tests::TempFolder folder("shot");
    const PlayRun plain = RunPlay(kSolutions / "Level1.json");
    // Level 1's solution is still running at 2 s and is over by 30 s.
    const PlayRun during = RunShot(folder.Path() / "during.png", 2);
    const PlayRun after = RunShot(folder.Path() / "after.png", 30);
    const PlayRun seen =
        RunShot(folder.Path() / "seen.png", 30, engine::ColourVision::Kind::Deuteranopia);
    for (const PlayRun* run : {&during, &after, &seen}) {
        // An ASSERT, because the pixel checks below need these pictures to exist.
        ASSERT_EQ(run->exitCode, 0) << run->out << run->err;
        EXPECT_EQ(LineOf(run->out, "digest"), LineOf(plain.out, "digest"));
        EXPECT_NE(LineOf(run->out, "screenshot"), "");
    }
    // Left of the pop-up's middle and above its coins its panel is plain; the map there is ground.
    const engine::ColourVision::Rgb8 panel = PixelOf(folder.Path() / "after.png", 0.25, 0.4);
    // The darkest channel is above 200, so all three are bright. For the ground below, one channel
    // under 150 is enough to rule out the panel.
    EXPECT_GT(std::min({panel.r, panel.g, panel.b}), 200) << "the win pop-up's light panel";
    const engine::ColourVision::Rgb8 ground = PixelOf(folder.Path() / "during.png", 0.25, 0.4);
    EXPECT_LT(std::min({ground.r, ground.g, ground.b}), 150) << "the map's ground";
    // The middle is the orange of the coins won, which deuteranopia sees otherwise.
    const engine::ColourVision::Rgb8 coins = PixelOf(folder.Path() / "after.png", 0.5, 0.5);
    // The expected colour is worked out from the picture taken at the same 30 s with normal
    // vision, so the two pixels can be compared exactly.
    const engine::ColourVision::Rgb8 coinsSeen =
        engine::ColourVision::Simulate(engine::ColourVision::Kind::Deuteranopia, coins);
    // If the simulation left this colour as it was, the next check would pass even with the vision
    // option ignored.
    ASSERT_NE(coinsSeen, coins);
    EXPECT_EQ(PixelOf(folder.Path() / "seen.png", 0.5, 0.5), coinsSeen);

    // The picture's folder is not created beforehand, and the player is expected to fail and name
    // it rather than make it.
    const PlayRun unwritable = RunShot(folder.Path() / "no-such-folder" / "shot.png", 2);
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("no-such-folder"), std::string::npos) << unwritable.err;
}

}  // namespace
}  // namespace app
