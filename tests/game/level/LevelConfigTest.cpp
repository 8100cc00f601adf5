// The level configuration: the level file's record, Init, the palette and the export.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ResourceStore.h"
#include "game/level/DataExtensions.h"
#include "game/level/LevelConfig.h"
#include "game/level/LevelConfigLoader.h"
#include "tests/game/level/TempAssets.h"

namespace game {
namespace {

// Checks how a level's configuration is written as JSON, filled, queried and exported. Entry,
// Palette and ExampleLevel build the shared inputs: a palette that gives each key its own colour,
// and one fixed level record. The record tests compare exact text and a round trip, the Init test
// moves records into a LevelConfig and looks at what changed, and the export tests go through
// SaveToJson into a temporary folder and read the file back. Their fixture collects Info log
// lines, so that the logged path can be compared too.
MaterialsData Entry(std::uint32_t rgb, const char* symbol) {
    const engine::Color color = engine::Color::Hex(rgb);
    return {{"body", color, "Solid"}, {"item", color, "Solid"}, color, symbol};
}

MaterialSo Palette(std::initializer_list<const char*> keys) {
    MaterialSo palette;
    palette.Name = "Test";
    std::uint32_t rgb = 0x102030;
    for (const char* key : keys) {
        // The colour counts up in argument order: the first key gets 0x102030, the second
        // 0x102031. LooksUpKeysExactly relies on that first value.
        palette.MaterialsData.emplace(key, Entry(rgb++, "●"));
    }
    return palette;
}

// The example level: one feeder with two lines (red, red, blue and blue) and two start trails
// (a red train of three wagons, a blue one of one).
LevelConfig::LevelConfigJsonData ExampleLevel() {
    LevelConfig::LevelConfigJsonData data;
    data.MapName = "Level7";
    data.ColorPaletteName = "Default";
    data.BoxFeederDatas = {
        {BoxFeederType::OpenFeederType, {{{{"Red"}, {"Red"}, {"Blue"}}}, {{{"Blue"}}}}}};
    // Three red wagons stand against two red boxes. That does not matter here, since these tests
    // compare the data and do not call LevelRules.
    data.TrainListDatas = {{{{3, "Red"}}}, {{{1, "Blue"}}}};
    data.StartTrailCount = 2;
    data.BufferCount = 3;
    data.MoneyCount = 20;
    return data;
}

TEST(LevelConfigJsonData, WritesEveryKeyInFieldOrder) {
    // The comparison is on the compact text, so a renamed, added or reordered key fails.
    // FeederType is written as its number, 0 for OpenFeederType, which ties the enum's values to
    // the file format.
    EXPECT_EQ(DataExtensions::ToJson(ExampleLevel()),
              R"({"MapName":"Level7","ColorPaletteName":"Default","BoxFeederDatas":[)"
              R"({"FeederType":0,"BoxLineDatas":[{"BoxDatas":[{"MaterialDataName":"Red"},)"
              R"({"MaterialDataName":"Red"},{"MaterialDataName":"Blue"}]},)"
              R"({"BoxDatas":[{"MaterialDataName":"Blue"}]}]}],"TrainListDatas":[)"
              R"({"TrainDatas":[{"CountWagons":3,"MaterialDataName":"Red"}]},)"
              R"({"TrainDatas":[{"CountWagons":1,"MaterialDataName":"Blue"}]}],)"
              R"("StartTrailCount":2,"BufferCount":3,"MoneyCount":20})");
}

TEST(LevelConfigJsonData, ReadsBackWhatItWroteAndRefusesAnUnknownFeederType) {
    auto data = ExampleLevel();
    // OpenFeederType is written as 0. With the other type, a value that was dropped on the way
    // back and left at zero cannot pass as equal.
    data.BoxFeederDatas[0].FeederType = BoxFeederType::ClosedFeederType;
    EXPECT_EQ(DataExtensions::ToDeserialized<LevelConfig::LevelConfigJsonData>(
                  DataExtensions::ToIndentedJson(data)),
              data);

    LevelConfig::LevelConfigJsonData read;
    // The number 2 names no feeder type, so the read must return false instead of casting it into
    // the enum.
    EXPECT_FALSE(DataExtensions::ToOutDeserialized(
        R"({"BoxFeederDatas":[{"FeederType":2,"BoxLineDatas":[]}]})", read));
}

TEST(LevelConfig, InitTakesTheContentAndKeepsMapPaletteAndLimit) {
    LevelConfig config;
    config.Map = "Level3";
    config.MaterialSo = Palette({"Red", "Blue"});
    // The values set before Init differ from the record's, so the result shows where each came
    // from: the limit 2 must stay, while the 9 below must give way to the record's 2.
    config.MaxCountTrain = 2;
    config.StartTrailCount = 9;

    auto data = ExampleLevel();
    data.MapName = "Elsewhere";
    data.ColorPaletteName = "Other";
    // Moving a vector keeps its elements where they are, while copying allocates new ones. The
    // address is taken before the move, because data must not be relied on afterwards.
    const auto* firstBox = &data.BoxFeederDatas[0].BoxLineDatas[0].BoxDatas[0];
    config.Init(std::move(data));

    EXPECT_EQ(config.MapName(), "Level3");
    EXPECT_EQ(config.MaterialSo->Name, "Test");
    EXPECT_EQ(config.MaxCountTrain, 2);
    EXPECT_EQ(config.StartTrailCount, 2);
    EXPECT_EQ(config.BufferCount, 3);
    EXPECT_EQ(config.MoneyCount, 20);
    EXPECT_EQ(config.BoxFeederDatas, ExampleLevel().BoxFeederDatas);
    EXPECT_EQ(config.TrainListDatas, ExampleLevel().TrainListDatas);
    // The lists are taken over, not copied.
    EXPECT_EQ(&config.BoxFeederDatas[0].BoxLineDatas[0].BoxDatas[0], firstBox);

    // A second, nearly empty record shows that Init replaces the content and does not merge it:
    // the lists of the first call must be gone, and the limit is still 2.
    LevelConfig::LevelConfigJsonData second;
    second.MoneyCount = 5;
    config.Init(std::move(second));
    EXPECT_TRUE(config.BoxFeederDatas.empty());
    EXPECT_TRUE(config.TrainListDatas.empty());
    EXPECT_EQ(config.MoneyCount, 5);
    EXPECT_EQ(config.MaxCountTrain, 2);
}

TEST(MaterialSo, LooksUpKeysExactly) {
    LevelConfig config;
    // Without a palette the lookup must answer null, the same as for an unknown key.
    EXPECT_EQ(config.GetMaterialDataByName("Red"), nullptr);

    config.MaterialSo = Palette({"Red"});
    const MaterialsData* red = config.GetMaterialDataByName("Red");
    ASSERT_NE(red, nullptr);
    // Both calls give the same address, so the configuration hands out the palette's own entry and
    // no copy. Such a pointer must not be used after the palette is replaced.
    EXPECT_EQ(red, config.MaterialSo->GetMaterialDataByName("Red"));
    EXPECT_EQ(red->Color, engine::Color::Hex(0x102030));
    EXPECT_EQ(config.GetMaterialDataByName("red"), nullptr);
    EXPECT_EQ(config.GetMaterialDataByName("Red "), nullptr);
    EXPECT_EQ(config.GetMaterialDataByName(""), nullptr);
}

TEST(MaterialSo, GetColorKeysForDropdown) {
    struct Case {
        MaterialSo palette;
        std::vector<std::string> choices;
    };
    // An empty palette gives only the placeholder, without "None". Otherwise "None" leads and the
    // keys follow in sorted order, whatever order they were added in: b, a becomes None, a, b.
    const Case cases[] = {
        {MaterialSo{}, {"[No colors in palette]"}},
        {Palette({"b", "a"}), {"None", "a", "b"}},
        {Palette({"Red", "Blue", "Green"}), {"None", "Blue", "Green", "Red"}},
        // Ordinal order: upper case before lower case.
        {Palette({"a", "B"}), {"None", "B", "a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.palette.GetColorKeysForDropdown(), c.choices);
    }
}

class LevelExport : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. Other levels are dropped: an empty list of lines means no Info line, not a
        // silent log.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info) {
                lines.emplace_back(text);
            }
        });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }

    testing::TempAssets folder;
    std::vector<std::string> lines;
};

TEST_F(LevelExport, WritesTheIndentedRecordNamedAfterTheAssetAndLogsThePath) {
    LevelConfig config;
    // Asset and map have different names, so the test can tell that the file is named after the
    // asset, while MapName comes from the map.
    config.Name = "Level12";
    config.Map = "Level7";
    config.MaterialSo = Palette({"Red", "Blue"});
    // Init ignores the record's palette name, so the palette itself must be called "Default" for
    // the export to match ExampleLevel.
    config.MaterialSo->Name = "Default";
    // The limit has no key in the record; the exact comparison below would show it if it got into
    // the file.
    config.MaxCountTrain = 4;
    config.Init(ExampleLevel());
    folder.WriteText("data/Resources/Levels/Json/Level12.json", "an older, longer export");

    std::string error;
    const auto path = config.SaveToJson(folder.Path("data"), &error);

    ASSERT_TRUE(path) << error;
    const auto expected = folder.Path("data/Resources/Levels/Json/Level12.json");
    EXPECT_EQ(*path, expected);
    EXPECT_EQ(folder.ReadText("data/Resources/Levels/Json/Level12.json"),
              DataExtensions::ToIndentedJson(ExampleLevel()) + "\n");
    EXPECT_EQ(lines, std::vector<std::string>{"LevelConfig saved in: " + expected.string()});
    // The folder must hold one entry, so no temporary or backup file may stay behind next to the
    // export.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(expected.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(LevelExport, WritesEmptyNamesWithoutMapOrPalette) {
    LevelConfig config;
    config.Name = "Level1";
    ASSERT_TRUE(config.SaveToJson(folder.Root()));
    const auto json = folder.ReadJson("Resources/Levels/Json/Level1.json");
    EXPECT_EQ(json.at("MapName"), "");
    EXPECT_EQ(json.at("ColorPaletteName"), "");
    EXPECT_EQ(json.at("BoxFeederDatas"), engine::Json::array());
}

TEST_F(LevelExport, RefusesWhatWouldLeaveItsFolderOrCannotBeWritten) {
    LevelConfig config;
    // The name becomes part of the path, and this one would climb out of the Json folder. The
    // error has to quote it.
    config.Name = "../Level1";
    std::string error;
    EXPECT_FALSE(config.SaveToJson(folder.Root(), &error));
    EXPECT_NE(error.find("../Level1"), std::string::npos);

    config.Name = "Level1";
    // A plain file takes the folder's place, so no directories can be created below it. That must
    // come back as a false result with the path in the error.
    folder.WriteText("blocked", "a file where the data folder should be");
    EXPECT_FALSE(config.SaveToJson(folder.Path("blocked"), &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    EXPECT_TRUE(lines.empty());
}

TEST_F(LevelExport, ReproducesTheShippedLevelFiles) {
    const engine::ResourceStore assets(RAILBOX_ASSETS_DIR);
    // A second copy that nothing writes to serves as the reference. The texts must agree to the
    // byte, so a level file with other indentation or key order fails even if its content is
    // equal.
    const testing::TempAssets shipped;
    for (int level = 1; level <= 3; ++level) {
        LevelFindings findings;
        const auto config = LevelConfigLoader(assets).LoadConfig(level, findings);
        ASSERT_TRUE(config) << level;
        ASSERT_TRUE(config->SaveToJson(folder.Root()));
        const std::string file = "Level" + std::to_string(level) + ".json";
        EXPECT_EQ(folder.ReadText("Resources/Levels/Json/" + file),
                  shipped.ReadText("Levels/Json/" + file))
            << "the configuration's content and the level file of " << file << " differ";
    }
}

}  // namespace
}  // namespace game
