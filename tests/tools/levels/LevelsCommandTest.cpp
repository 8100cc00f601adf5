// `railbox levels check` and `railbox levels export`: the real assets, broken copies, the map
// hooks and the export's file and log line.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/level/TempAssets.h"
#include "tools/levels/LevelsCommand.h"

namespace tools {
namespace {

using engine::Json;
using game::testing::TempAssets;

struct CheckRun {
    int exitCode = 0;
    std::string output;

    bool Says(const std::string& line) const { return output.find(line) != std::string::npos; }
};

CheckRun Check(const std::filesystem::path& assets, const std::vector<std::string>& paths = {},
               const LevelsMapHooks& maps = {}) {
    std::ostringstream out;
    CheckRun run;
    run.exitCode = RunLevelsCheck(assets, paths, out, maps);
    run.output = out.str();
    return run;
}

TEST(LevelsCheck, PassesOnTheShippedAssets) {
    const CheckRun run = Check(RAILBOX_ASSETS_DIR);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Says("levels check: 7 files, 0 errors, 0 warnings\n")) << run.output;
}

// Each broken copy is named by one line with the file and the field, and fails the check.
TEST(LevelsCheck, NamesEachFaultOfABrokenCopy) {
    using Edit = std::function<void(const TempAssets&)>;
    auto editJson = [](std::string file, std::function<void(Json&)> change) -> Edit {
        return [file, change](const TempAssets& assets) {
            Json json = assets.ReadJson(file);
            change(json);
            assets.WriteJson(file, json);
        };
    };
    struct Case {
        const char* name;
        Edit edit;
        std::string line;
    };
    const Case cases[] = {
        {"level file does not parse",
         [](const TempAssets& a) { a.WriteText("Levels/Json/Level2.json", "{\"MapName\": 1,"); },
         "Levels/Json/Level2.json: error: not valid JSON: "},
        {"configuration misses its limit",
         editJson("Levels/Configs/Level3.json", [](Json& j) { j.erase("MaxCountTrain"); }),
         "Levels/Configs/Level3.json: error: MaxCountTrain: missing key"},
        {"money of the wrong type",
         editJson("Levels/Json/Level1.json", [](Json& j) { j["MoneyCount"] = true; }),
         "Levels/Json/Level1.json: error: MoneyCount: needs a whole number, found boolean true"},
        {"colour key the palette lacks",
         editJson("Levels/Json/Level3.json",
                  [](Json& j) {
                      j["TrainListDatas"][1]["TrainDatas"][2]["MaterialDataName"] = "Purple";
                  }),
         "Levels/Json/Level3.json: error: TrainListDatas[1].TrainDatas[2].MaterialDataName: "
         "colour key 'Purple' is not in palette 'Default'"},
        {"train without wagons",
         editJson("Levels/Json/Level2.json",
                  [](Json& j) { j["TrainListDatas"][0]["TrainDatas"][2]["CountWagons"] = -1; }),
         "Levels/Json/Level2.json: error: TrainListDatas[0].TrainDatas[2].CountWagons: a train "
         "needs at least one wagon, found -1"},
        {"a box too few",
         editJson("Levels/Json/Level3.json",
                  [](Json& j) { j["BoxFeederDatas"][0]["BoxLineDatas"][2]["BoxDatas"].erase(0); }),
         "Levels/Json/Level3.json: error: BoxFeederDatas: colour 'Green' (■) has 2 boxes for "
         "the 3 wagons of its trains: the level can never be won"},
        {"palette entry without colour",
         editJson("Palettes/Default.json",
                  [](Json& j) { j["MaterialsData"]["Yellow"].erase("Color"); }),
         "Palettes/Default.json: error: MaterialsData.Yellow.Color: missing key"},
        {"configuration without its level file",
         [](const TempAssets& a) { a.Remove("Levels/Json/Level1.json"); },
         "Levels/Configs/Level1.json: error: level 1 has no level file Levels/Json/Level1.json"},
        {"level file without its configuration",
         [](const TempAssets& a) { a.Remove("Levels/Configs/Level2.json"); },
         "Levels/Json/Level2.json: error: level 2's configuration cannot be loaded: "
         "Levels/Configs/Level2.json: missing file"},
        {"configuration names a missing palette",
         editJson("Levels/Configs/Level1.json", [](Json& j) { j["MaterialSo"] = "Night"; }),
         "Levels/Configs/Level1.json: error: MaterialSo: no palette 'Night' (Palettes/Night.json "
         "is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempAssets assets;
        c.edit(assets);
        const CheckRun run = Check(assets.Root());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.Says(assets.Root().generic_string() + "/" + c.line)) << run.output;
    }
}

TEST(LevelsCheck, SurplusEntriesAndDefaultFaultsAreWarnings) {
    const TempAssets assets;
    Json level = assets.ReadJson("Levels/Json/Level1.json");
    level["Surplus"] = 1;
    assets.WriteJson("Levels/Json/Level1.json", level);
    Json config = assets.ReadJson("Levels/Configs/Level2.json");
    config["TrainListDatas"][0]["TrainDatas"][0]["CountWagons"] = 0;
    assets.WriteJson("Levels/Configs/Level2.json", config);

    // The folder named is checked as an assets folder of its own.
    const CheckRun run = Check("/nonexistent", {assets.Root().string()});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string root = assets.Root().generic_string();
    EXPECT_TRUE(run.Says(root + "/Levels/Json/Level1.json: warning: Surplus: unknown key, "
                                "ignored\n"))
        << run.output;
    EXPECT_TRUE(run.Says(root + "/Levels/Configs/Level2.json: warning: "
                                "TrainListDatas[0].TrainDatas[0].CountWagons: in the defaults the "
                                "level file replaces: a train needs at least one wagon, found 0\n"))
        << run.output;
}

TEST(LevelsCheck, AsksTheMapHooksForShapesAndMapFiles) {
    const TempAssets assets;
    assets.WriteText("Levels/Maps/Level3.json", "{}");
    std::vector<std::string> shapesAsked;
    std::vector<std::string> mapsChecked;
    LevelsMapHooks maps;
    maps.ReadMapShape = [&](const engine::ResourceStore&, std::string_view name,
                            game::LevelFindings&) -> std::optional<game::MapShape> {
        shapesAsked.emplace_back(name);
        return game::MapShape{1, {3}};
    };
    maps.CheckMapFile = [&](const engine::ResourceStore&, const std::filesystem::path& file,
                            std::string_view shown, game::LevelFindings& findings) {
        mapsChecked.push_back(file.filename().string());
        findings.push_back({game::LevelFinding::Severity::Error, std::string(shown),
                            "Nodes[0].Connections[1]", "points to no path"});
    };

    const CheckRun run = Check(assets.Root(), {}, maps);

    EXPECT_EQ(shapesAsked, (std::vector<std::string>{"Level1", "Level2", "Level3"}));
    EXPECT_EQ(mapsChecked, std::vector<std::string>{"Level3.json"});
    const std::string root = assets.Root().generic_string();
    EXPECT_TRUE(run.Says(root + "/Levels/Json/Level3.json: warning: TrainListDatas[1]: the map "
                                "has 1 start trail; this entry is ignored\n"))
        << run.output;
    EXPECT_TRUE(run.Says(root + "/Levels/Maps/Level3.json: error: Nodes[0].Connections[1]: "
                                "points to no path\n"))
        << run.output;
    EXPECT_EQ(run.exitCode, 1);
}

TEST(LevelsCheck, ChecksNamedFilesAgainstTheAssetsLevel) {
    const TempAssets scratch;
    Json level = scratch.ReadJson("Levels/Json/Level2.json");
    level["TrainListDatas"][0]["TrainDatas"][1]["MaterialDataName"] = "blue";
    scratch.WriteJson("Level2.json", level);
    scratch.WriteText("notes.json", "{}");
    const std::string loose = scratch.Path("Level2.json").generic_string();
    const std::string notes = scratch.Path("notes.json").generic_string();
    const std::string missing = scratch.Path("Level9.json").generic_string();
    scratch.WriteText("Levels/Maps/Level1.json", "{}");
    const std::string map = scratch.Path("Levels/Maps/Level1.json").generic_string();

    const CheckRun run = Check(RAILBOX_ASSETS_DIR, {loose, notes, missing, map});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Says(loose + ": error: TrainListDatas[0].TrainDatas[1].MaterialDataName: "
                                 "colour key 'blue' is not in palette 'Default' (keys are "
                                 "case-sensitive: did you mean 'Blue'?)\n"))
        << run.output;
    EXPECT_TRUE(run.Says(notes + ": error: not a level asset")) << run.output;
    EXPECT_TRUE(run.Says(missing + ": error: no such file\n")) << run.output;
    EXPECT_TRUE(run.Says(map + ": warning: not checked: maps are checked by the map tools\n"))
        << run.output;

    const CheckRun shipped =
        Check(RAILBOX_ASSETS_DIR, {std::string(RAILBOX_ASSETS_DIR) + "/Levels/Json/Level3.json"});
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_TRUE(shipped.Says("levels check: 1 file, 0 errors, 0 warnings\n")) << shipped.output;
}

class LevelsExport : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }

    TempAssets folder;
    std::vector<std::string> lines;
};

TEST_F(LevelsExport, WritesTheLevelFileIntoTheDataFolderAndLogsIt) {
    std::ostringstream err;
    EXPECT_EQ(RunLevelsExport(RAILBOX_ASSETS_DIR, 2, folder.Path("data"), err), 0) << err.str();
    const auto file = folder.Path("data/Resources/Levels/Json/Level2.json");
    EXPECT_EQ(lines, std::vector<std::string>{"LevelConfig saved in: " + file.string()});
    EXPECT_EQ(folder.ReadText("data/Resources/Levels/Json/Level2.json"),
              folder.ReadText("Levels/Json/Level2.json"));
    EXPECT_TRUE(err.str().empty());
}

TEST_F(LevelsExport, RefusesAMissingOrBrokenConfiguration) {
    folder.WriteText("Levels/Configs/Level2.json", "{\"Map\": \"Level2\"}");
    struct Case {
        int level;
        std::string says;
    };
    const Case cases[] = {
        {0, "levels export: level numbers start at 1, not 0"},
        {4, "Levels/Configs/Level4.json: missing file"},
        {2, "Levels/Configs/Level2.json: MaterialSo: missing key"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(RunLevelsExport(folder.Root(), c.level, folder.Path("data"), err), 1);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("data")));
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

TEST(LevelsDraw, DrawsTheMapOfTheLevelsConfigurationOrNamesWhatIsWrong) {
    const game::testing::TempAssets assets;
    std::filesystem::create_directories(assets.Path("Levels/Maps"));
    std::filesystem::copy(std::filesystem::path(RAILBOX_ASSETS_DIR) / "Levels/Maps/TestLoop.json",
                          assets.Path("Levels/Maps/TestLoop.json"));
    engine::Json config = assets.ReadJson("Levels/Configs/Level1.json");
    config["Map"] = "TestLoop";
    assets.WriteJson("Levels/Configs/Level1.json", config);

    const auto picture = assets.Path("level1.png");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunLevelsDraw(assets.Root(), 1, picture, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
    EXPECT_NE(out.str().find("level1.png"), std::string::npos);

    config["Map"] = "NoSuchMap";
    assets.WriteJson("Levels/Configs/Level1.json", config);
    std::ostringstream refused;
    EXPECT_EQ(RunLevelsDraw(assets.Root(), 1, picture, out, refused), 1);
    EXPECT_NE(refused.str().find("NoSuchMap"), std::string::npos) << refused.str();
}

}  // namespace
}  // namespace tools
