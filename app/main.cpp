// railbox: the game's executable and its command line.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <limits>

#include "app/AnalyticsCommand.h"
#include "app/Application.h"
#include "app/NumberOption.h"
#include "app/RulesCommand.h"
#include "app/SolutionPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/TerminalText.h"
#include "engine/platform/SdlContext.h"
#include "engine/prefs/DataFolder.h"
#include "engine/render/ColourVision.h"
#include "game/core/ConstantValues.h"
#include "tools/levels/LevelsCommand.h"
#include "tools/solver/SolverCommand.h"

namespace {

// The ranges of the numbers the command line takes. Frames and seconds stop at what a run could
// ever reach: a billion frames is six months at 60 a second, a day of game time or of searching
// is more than any screenshot or level needs.
constexpr long kMostFrames = 1'000'000'000;
constexpr double kLatestScreenshot = 86'400;
// Wall seconds, so the shortest search is a millisecond; a budget of zero is outside the range.
constexpr double kShortestBudget = 0.001;
constexpr double kLongestBudget = 86'400;
constexpr int kMostPlays = 1'000'000;
constexpr int kMostRounds = 1'000'000;
// The level tools take any positive int, while the play subcommand stops at the game's own
// MaxLevel.
constexpr int kMostLevelNumber = std::numeric_limits<int>::max();

// Runs the game itself, for a command line without a subcommand. It returns 2 for a usage mistake,
// 1 when the game cannot start, and otherwise what Run returns. Whether --at was given comes in
// separately, because options.screenshotAt holds a number either way and 0 is a time a user may
// ask for.
int Play(app::AppOptions options, bool screenshotAtGiven) {
    if (!options.screenshot.empty() && !screenshotAtGiven) {
        std::cerr << "railbox: --screenshot needs --at SECONDS\n";
        return 2;
    }
    // Asked before the application is created, so a missing display is answered with advice the
    // user can act on. A headless run needs no display and skips the question.
    if (!options.headless && !engine::SdlContext::DisplayAvailable()) {
        std::cerr << "railbox: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "use --headless\n";
        return 1;
    }
    std::string error;
    auto application = app::Application::Create(options, &error);
    if (!application) {
        std::cerr << "railbox: " << engine::TerminalText::Escape(error) << "\n";
        return 1;
    }
    return application->Run();
}

}  // namespace

// Binds every option to a local variable, parses once, then hands over to the subcommand that was
// named, or to Play when there was none. The parser writes into these locals by reference, so they
// must live until the parse is over, and what they hold beforehand is the default.
int main(int argc, char** argv) {
    CLI::App cli{"Railbox: load the wagons, clear the line."};
    app::AppOptions options;
    // Both folders are fixed when the program is built. --assets-dir can replace the first; the
    // second has no option.
    options.assetsDir = RAILBOX_ASSETS_DIR;
    options.buildAssetsDir = RAILBOX_BUILD_ASSETS_DIR;
    std::string logLevel = "info";
    long frames = 0;
    cli.add_flag("--headless", options.headless, "run without a window, on a virtual clock");
    // The option is kept as well as its variable, since only the option can tell later whether
    // --frames was given.
    auto* framesOption =
        app::NumberOption::Add(cli, "--frames", frames, 1L, kMostFrames, "stop after N frames");
    cli.add_option("--data-dir", options.dataDir, "keep the player's data in this folder")
        ->check(app::NumberOption::NotEmpty("a folder"));
    // An empty path means no screenshot to the code below, so an empty value is refused here
    // rather than quietly writing no picture.
    cli.add_option("--screenshot", options.screenshot, "write a PNG of the frame at --at")
        ->check(app::NumberOption::NotEmpty("a file"));
    auto* atOption =
        app::NumberOption::Add(cli, "--at", options.screenshotAt, 0.0, kLatestScreenshot,
                               "game time of the screenshot (seconds)");
    // The default is spelled by the same class that parses the name back after the command line is
    // read.
    std::string vision = engine::ColourVision::Name(engine::ColourVision::Kind::Normal);
    cli.add_option("--vision", vision, "the screenshot as seen with this colour vision")
        ->check(CLI::IsMember({"normal", "protanopia", "deuteranopia", "tritanopia"}));
    cli.add_option("--log-level", logLevel, "lowest log level shown")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    // The check runs on a folder given by the user, not on the built-in default.
    cli.add_option("--assets-dir", options.assetsDir, "the game's assets folder")
        ->check(CLI::ExistingDirectory);

    app::RulesEvalArgs rulesArgs;
    CLI::App* rules = cli.add_subcommand("rules", "targeting rules");
    CLI::App* rulesEval = rules->add_subcommand("eval", "evaluate a rule; prints true or false");
    // Neither the rule nor --placement is required by the parser, so RunRulesEval has to deal with
    // whichever of them is given.
    rulesEval->add_option("RULE.json", rulesArgs.rulePath, "the rule record");
    rulesEval->add_option("--attributes", rulesArgs.attributesPath,
                          "VALUES.json: attribute name to the value its source returns");
    rulesEval->add_option("--placement", rulesArgs.placement, "ask through this placement");
    rulesEval->add_option("--config", rulesArgs.configPath, "CONFIG.json: the placements");
    rulesEval->add_flag("--from-player", rulesArgs.fromPlayer,
                        "the values of the player in --data-dir, from a copy of the store: "
                        "nothing stored changes");
    // Exactly one: "railbox rules" alone is a parse error and ends with exit code 2.
    rules->require_subcommand(1);

    app::PlayOptions playOptions;
    int playLevel = 0;
    CLI::App* play =
        cli.add_subcommand("play", "play a solution headless through the game; exit 0 on a win");
    play->add_option("SOLUTION.json", playOptions.SolutionFiles, "the solutions, played in turn")
        ->required();
    app::NumberOption::Add(*play, "--rounds", playOptions.Rounds, 1, kMostRounds,
                           "play the solutions this many times over");
    auto* playLevelOption = app::NumberOption::Add(
        *play, "--level", playLevel, 1, game::ConstantValues::MaxLevel, "play this level instead");

    CLI::App* levels = cli.add_subcommand("levels", "tools for level authors");
    std::vector<std::string> checkPaths;
    CLI::App* levelsCheck =
        levels->add_subcommand("check", "check configurations, level files, palettes and maps");
    // With no PATH the list stays empty, and RunLevelsCheck gets the assets folder beside it to
    // fall back on.
    levelsCheck->add_option("PATH", checkPaths, "files or folders (default: the assets)");
    int exportLevel = 0;
    CLI::App* levelsExport =
        levels->add_subcommand("export", "write level N's configuration as its level file");
    app::NumberOption::Add(*levelsExport, "N", exportLevel, 1, kMostLevelNumber, "the level number")
        ->required();
    int drawLevel = 0;
    std::filesystem::path drawFile;
    CLI::App* levelsDraw = levels->add_subcommand("draw", "draw level N's map for authors");
    app::NumberOption::Add(*levelsDraw, "N", drawLevel, 1, kMostLevelNumber, "the level number")
        ->required();
    levelsDraw->add_option("--out", drawFile, "the PNG to write")
        ->required()
        ->check(app::NumberOption::NotEmpty("a file"));
    int solveLevel = 0;
    tools::DifficultyOptions difficulty;
    std::filesystem::path solutionFile;
    CLI::App* levelsSolve =
        levels->add_subcommand("solve", "search which train to tap and when to win level N");
    app::NumberOption::Add(*levelsSolve, "N", solveLevel, 1, kMostLevelNumber, "the level number")
        ->required();
    levelsSolve->add_option("--out", solutionFile, "write the winning taps to SOLUTION.json")
        ->check(app::NumberOption::NotEmpty("a file"));
    std::filesystem::path curveFile;
    CLI::App* levelsCurve =
        levels->add_subcommand("curve", "the difficulty figures of every level, and their plot");
    levelsCurve->add_option("--out", curveFile, "write the plot of the random players' wins")
        ->check(app::NumberOption::NotEmpty("a file"));
    // Both subcommands write into the same difficulty options. They cannot clash, because levels
    // accepts only one subcommand per run.
    for (CLI::App* sub : {levelsSolve, levelsCurve}) {
        app::NumberOption::Add(*sub, "--budget", difficulty.BudgetSeconds, kShortestBudget,
                               kLongestBudget, "wall seconds of one search");
        app::NumberOption::Add(*sub, "--plays", difficulty.Plays, 1, kMostPlays,
                               "random plays a level");
        // Zero is a valid seed, and the limits are 64-bit so that the full range can be asked for.
        app::NumberOption::Add(*sub, "--seed", difficulty.Seed, std::uint64_t{0},
                               std::numeric_limits<std::uint64_t>::max(),
                               "the random players' seed");
    }
    std::filesystem::path layoutFile;
    std::filesystem::path mapFile;
    CLI::App* levelsMakeMap =
        levels->add_subcommand("make-map", "make a map template from its layout");
    levelsMakeMap->add_option("LAYOUT.json", layoutFile, "the layout")->required();
    levelsMakeMap->add_option("--out", mapFile, "the map to write")
        ->required()
        ->check(app::NumberOption::NotEmpty("a file"));
    levels->require_subcommand(1);

    CLI::App* analytics = cli.add_subcommand("analytics", "the events waiting to be sent");
    CLI::App* analyticsStatus =
        analytics->add_subcommand("status", "how many events wait, and since when");
    CLI::App* analyticsExport =
        analytics->add_subcommand("export", "every waiting event as a JSON line");
    analytics->require_subcommand(1);
    // --data-dir, --assets-dir and --log-level may also follow the subcommand.
    for (CLI::App* sub :
         {rules, rulesEval, play, levels, levelsCheck, levelsExport, levelsDraw, levelsSolve,
          levelsCurve, levelsMakeMap, analytics, analyticsStatus, analyticsExport}) {
        // An option a subcommand does not know climbs one parent at a time, so the groups need
        // this as much as their leaves. In "levels solve 3 --data-dir d", solve passes the option
        // to levels, and levels passes it to the top. A new subcommand has to join the list above
        // for this to work.
        sub->fallthrough();
    }

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, with exit code 0; the library then
        // prints the help text. Real mistakes end with 2 instead of the library's own codes.
        if (e.get_exit_code() == 0) {
            return cli.exit(e);
        }
        // The message can quote what was typed, so it is escaped before it reaches the terminal.
        std::cerr << "railbox: " << engine::TerminalText::Escape(e.what()) << "\n";
        return 2;
    }

    options.vision = engine::ColourVision::Parse(vision).value_or(options.vision);
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(logLevel, level);
    // Set before any subcommand is run, so the chosen level holds for all of them.
    engine::Log::SetLevel(level);
    // A subcommand converts to true once the parser has met it. The leaves are tested rather than
    // their groups, as each leaf has its own function.
    if (*rulesEval) {
        // The folder is bound to the top-level options, so it can be copied only after the parse.
        rulesArgs.dataDir = options.dataDir;
        return app::RunRulesEval(rulesArgs, std::cout, std::cerr);
    }
    if (*levelsCheck) {
        return tools::RunLevelsCheck(options.assetsDir, checkPaths, std::cout);
    }
    if (*levelsDraw) {
        return tools::RunLevelsDraw(options.assetsDir, drawLevel, drawFile, std::cout, std::cerr);
    }
    if (*play) {
        // Without --level this is nullopt rather than the variable's 0, so "not given" cannot be
        // taken for a level number.
        playOptions.Level = *playLevelOption ? std::optional(playLevel) : std::nullopt;
        playOptions.DataDir = options.dataDir;
        playOptions.AssetsDir = options.assetsDir;
        playOptions.BuildAssetsDir = options.buildAssetsDir;
        // This branch returns without reaching Play, so the same rule about --at has to be applied
        // here too.
        if (!options.screenshot.empty() && !*atOption) {
            std::cerr << "railbox: --screenshot needs --at SECONDS\n";
            return 2;
        }
        playOptions.Screenshot = options.screenshot;
        playOptions.ScreenshotAt = options.screenshotAt;
        playOptions.Vision = options.vision;
        return app::SolutionPlayer::Run(playOptions, std::cout, std::cerr);
    }
    if (*levelsSolve) {
        // Without --out the solution path is left empty.
        return tools::RunLevelsSolve(options.assetsDir, solveLevel, difficulty, solutionFile,
                                     std::cout, std::cerr);
    }
    if (*levelsCurve) {
        return tools::RunLevelsCurve(options.assetsDir, difficulty, curveFile, std::cout,
                                     std::cerr);
    }
    if (*levelsMakeMap) {
        return tools::RunLevelsMakeMap(options.assetsDir, layoutFile, mapFile, std::cout,
                                       std::cerr);
    }
    if (*analyticsStatus) {
        // The analytics commands and the level export take a resolved folder, while rules and play
        // above were handed the option's value as it stands.
        return app::RunAnalyticsStatus(engine::DataFolder::Resolve(options.dataDir), std::cout,
                                       std::cerr);
    }
    if (*analyticsExport) {
        return app::RunAnalyticsExport(engine::DataFolder::Resolve(options.dataDir), std::cout,
                                       std::cerr);
    }
    if (*levelsExport) {
        return tools::RunLevelsExport(options.assetsDir, exportLevel,
                                      engine::DataFolder::Resolve(options.dataDir), std::cerr);
    }
    // Copied only when given, so that otherwise options.frames keeps its own default and not this
    // variable's 0.
    if (*framesOption) {
        options.frames = frames;
    }
    return Play(options, static_cast<bool>(*atOption));
}
