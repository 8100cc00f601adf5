// The program's command line: numbers out of range, in other bases or not finite, and empty
// folders and files are refused with exit code 2 and a message naming the option and the value,
// before anything runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (const char c : argument) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The program with `arguments`, its data kept in `home` whatever it is told; a command line that
// is wrongly let through is cut off after a while rather than left to run.
// `prefix` runs in the shell first (a limit on the file size, say).
ProgramRun RunProgram(const std::vector<std::string>& arguments, const tests::TempFolder& home,
                      const std::string& prefix = "") {
    std::string command = prefix + "env XDG_DATA_HOME=" + Quoted(home.Path().string()) +
                          " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 " +
                          Quoted(RAILBOX_PROGRAM);
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    command += " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLine, RefusesBadNumbersAndEmptyPathsNamingTheOptionAndTheValue) {
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"--headless", "--frames", "1e30"},
         "railbox: --frames: needs a whole number from 1 to 1000000000, found \"1e30\""},
        {{"--headless", "--frames", "99999999999999999999"},
         "--frames: needs a whole number from 1 to 1000000000, found \"99999999999999999999\""},
        {{"--headless", "--frames", "0x10"}, "--frames: needs a whole number"},
        {{"--headless", "--frames", "2.5"}, "--frames: needs a whole number"},
        {{"--headless", "--frames", "0"}, "--frames: needs a whole number"},
        {{"--headless", "--frames", "-5"}, "--frames: needs a whole number"},
        {{"--headless", "--frames", " 5"}, "--frames: needs a whole number"},
        {{"--headless", "--frames", "1", "--screenshot", "s.png", "--at", "inf"},
         "railbox: --at: needs a number from 0 to 86400, found \"inf\""},
        {{"--headless", "--frames", "1", "--screenshot", "s.png", "--at", "nan"},
         "--at: needs a number from 0 to 86400, found \"nan\""},
        {{"--headless", "--frames", "1", "--screenshot", "s.png", "--at", "1e400"},
         "--at: needs a number from 0 to 86400"},
        {{"--headless", "--frames", "1", "--screenshot", "s.png", "--at", "0x1p3"},
         "--at: needs a number from 0 to 86400"},
        {{"--headless", "--frames", "1", "--screenshot", "s.png", "--at", "-1"},
         "--at: needs a number from 0 to 86400"},
        {{"--headless", "--frames", "1", "--data-dir", ""},
         "railbox: --data-dir: needs a folder, found an empty text"},
        {{"analytics", "status", "--data-dir", ""}, "--data-dir: needs a folder"},
        {{"--headless", "--frames", "1", "--screenshot", "", "--at", "1"},
         "--screenshot: needs a file, found an empty text"},
        {{"play", "s.json", "--level", "0x2"},
         "railbox: --level: needs a whole number from 1 to 30, found \"0x2\""},
        {{"play", "s.json", "--level", "31"}, "--level: needs a whole number from 1 to 30"},
        {{"levels", "export", "0x5"},
         "railbox: N: needs a whole number from 1 to 2147483647, found \"0x5\""},
        {{"levels", "draw", "1e3", "--out", "x.png"}, "N: needs a whole number"},
        {{"levels", "draw", "3", "--out", ""}, "--out: needs a file, found an empty text"},
        {{"levels", "solve", "3", "--budget", "nan"},
         "railbox: --budget: needs a number from 0.001 to 86400, found \"nan\""},
        {{"levels", "solve", "3", "--budget", "0"}, "--budget: needs a number"},
        {{"levels", "curve", "--plays", "1e30"},
         "railbox: --plays: needs a whole number from 1 to 1000000, found \"1e30\""},
        {{"levels", "solve", "3", "--seed", "-1"},
         "--seed: needs a whole number from 0 to 18446744073709551615, found \"-1\""},
        {{"levels", "solve", "3", "--seed", "0x10"}, "--seed: needs a whole number"},
        {{"--headless", "--frames", "\x1b[2J"}, "found \"\\x1b[2J\""},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown);
        const tests::TempFolder home("command-line");
        const ProgramRun run = RunProgram(c.arguments, home);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << "nothing ran, nothing was stored";
    }
}

// Decimal numbers in range are taken as written: "010" is ten frames, not eight, and ten frames
// reach the screenshot at 0.15 s (nine would, eight would not).
TEST(CommandLine, TakesDecimalNumbersAsWritten) {
    const tests::TempFolder home("command-line");
    const std::filesystem::path png = home.Path() / "frame.png";
    const ProgramRun run =
        RunProgram({"--headless", "--frames", "010", "--screenshot", png.string(), "--at", "1.5e-1",
                    "--data-dir", (home.Path() / "data").string(), "--log-level", "error"},
                   home);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(png)) << run.output;
}

// Every file the program writes goes to a temporary file renamed over the target: before, a
// full disk or /dev/full gave a truncated PNG and exit 0, and a failed map or solution write
// had already emptied the old file.
TEST(CommandLine, AnOutputThatCannotBeWrittenExitsOneNamingItAndKeepsTheOldFile) {
    const std::string assets = RAILBOX_ASSETS_DIR;
    const std::vector<std::vector<std::string>> commands = {
        {"--headless", "--screenshot", "OUT", "--at", "0"},
        {"levels", "draw", "1", "--out", "OUT"},
        {"levels", "make-map", assets + "/Levels/Layouts/Level1.json", "--out", "OUT"},
        // Few plays measured: the output is what is tried, and the sanitizers' build is slow.
        {"levels", "solve", "1", "--plays", "10", "--out", "OUT"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0] + " " + command[1]);
        const tests::TempFolder home("output");
        const auto run = [&](const std::filesystem::path& target, const std::string& prefix) {
            std::vector<std::string> arguments = command;
            std::replace(arguments.begin(), arguments.end(), std::string("OUT"), target.string());
            arguments.insert(arguments.end(), {"--data-dir", (home.Path() / "data").string()});
            return RunProgram(arguments, home, prefix);
        };
        if (command[1] != "make-map") {  // a map is written only to a file named as the map
            const ProgramRun device = run("/dev/full", "");
            EXPECT_EQ(device.exitCode, 1) << device.output;
            EXPECT_NE(device.output.find("/dev/full: is a character device, not a regular file"),
                      std::string::npos)
                << device.output;
        }
        const std::filesystem::path disk = home.Path() / "disk";
        std::filesystem::create_directory(disk);
        const ProgramRun full =
            run(disk / "Level1.json",
                Quoted(RAILBOX_FULL_DISK) + " " + Quoted(disk.string()) + " Level1.json ");
        if (full.exitCode == 77) {
            GTEST_SKIP() << "no small disk can be mounted here";
        }
        EXPECT_NE(full.output.find((disk / "Level1.json").string() +
                                   ": cannot be written: No space left on device"),
                  std::string::npos)
            << full.output;
        EXPECT_NE(full.output.find("exit: 1\nkept: old\nentries: 2\n"), std::string::npos)
            << "the old file and the filler, no temporary file: " << full.output;
    }
}

}  // namespace

// Ctrl-C ends a long replay: the window layer's own signal handlers would turn it into a quit
// event that a replay stepping frames by hand never reads. The replay is interrupted once it has
// printed a finished play, and must end as not won.
TEST(CommandLine, InterruptEndsAReplayOfManyRounds) {
    const tests::TempFolder home("interrupt");
    const std::string solution = std::string(RAILBOX_ASSETS_DIR) + "/Levels/Solutions/Level1.json";
    const std::string out = (home.Path() / "out.txt").string();
    const std::string command =
        "cd " + Quoted(home.Path().string()) + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
        Quoted(RAILBOX_PROGRAM) + " play " + Quoted(solution) + " --rounds 100000 --data-dir " +
        Quoted((home.Path() / "data").string()) + " >" + Quoted(out) +
        " 2>&1 & p=$!; until grep -q '^play ' " + Quoted(out) +
        " || ! kill -0 $p 2>/dev/null; do sleep 0.05; done; kill -INT $p; wait $p; echo $?";
    FILE* pipe = ::popen(("timeout 120 sh -c " + Quoted(command)).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 64> buffer{};
    std::string exitCode;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        exitCode.append(buffer.data(), read);
    }
    EXPECT_EQ(::pclose(pipe), 0) << "the replay did not end on the interrupt";
    EXPECT_EQ(exitCode, "1\n");
}

namespace {

// A second game on a data folder a game runs with stops at once, saying so, and writes
// nothing (the first, in its level and left alone, writes nothing meanwhile either); the reading
// tools work beside the running game.
TEST(CommandLine, ASecondGameOnTheFolderIsRefusedAndALookWorksBesideTheFirst) {
    const tests::TempFolder home("second-game");
    const std::string data = (home.Path() / "data").string();
    const std::string program = Quoted(RAILBOX_PROGRAM);
    const std::string command =
        "cd " + Quoted(home.Path().string()) +
        " && export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; " + program +
        " --headless --data-dir " + Quoted(data) +
        " >first.txt 2>&1 & p=$!; until grep -q 'LEVEL_START' first.txt || ! kill -0 $p "
        "2>/dev/null; do sleep 0.05; done; "
        "ls -l --time-style=full-iso " +
        Quoted(data) + " >before.txt; " + program + " --headless --frames 5 --data-dir " +
        Quoted(data) + "; echo \"second: $?\"; " + "ls -l --time-style=full-iso " + Quoted(data) +
        " >after.txt; " + program + " analytics status --data-dir " + Quoted(data) +
        "; echo \"look: $?\"; kill -TERM $p; " +
        "wait $p; cmp -s before.txt after.txt && echo unchanged";
    FILE* pipe = ::popen(("timeout 120 sh -c " + Quoted(command) + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 256> buffer{};
    std::string output;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), read);
    }
    ::pclose(pipe);
    EXPECT_NE(output.find("railbox: Railbox is already running with the data folder " + data),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("second: 1"), std::string::npos) << output;
    EXPECT_NE(output.find("look: 0"), std::string::npos) << output;
    EXPECT_NE(output.find("unchanged"), std::string::npos) << "the second game wrote\n" << output;
}

// A folder named on the command line is printed with its control characters written out.
TEST(CommandLine, TheStartUpErrorWritesTheDataFoldersControlCharactersOut) {
    const tests::TempFolder home("escaped");
    const std::filesystem::path file = home.Path() / "notes\x1b]0;owned\x07";
    { std::ofstream(file) << "a file"; }
    const ProgramRun run =
        RunProgram({"--headless", "--frames", "1", "--data-dir", (file / "data").string()}, home);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("notes\\x1b]0;owned\\x07"), std::string::npos) << run.output;
}

}  // namespace
