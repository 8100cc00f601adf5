// The rules of a level's content, which the level check and the level's start both apply: the
// map's shape, colours of equal value, and the palette a merged level needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/LevelRules.h"

namespace game {
namespace {

// With the map's shape, entries beyond its trails, feeders and lines are warnings and their
// boxes and trains do not count; fewer entries than the map has are fine.
TEST(LevelRules, ContentBeyondTheMapIsWarnedAndNotCounted) {
    MaterialSo palette;
    palette.Name = "P";
    palette.MaterialsData["Red"].Color = engine::Color::Hex(0xff0000);
    palette.MaterialsData["Red"].Symbol = "✚";
    const std::vector<BoxFeederData> feeders = {
        {BoxFeederType::OpenFeederType, {{{{"Red"}}}, {{{"Red"}}}}},
        {BoxFeederType::OpenFeederType, {{{{"Red"}, {"Red"}}}}},
    };
    const std::vector<TrainListData> trails = {{{{2, "Red"}}}, {{{5, "Red"}}}};

    LevelFindings unplaced;
    LevelRules::CheckContent(feeders, trails, palette, nullptr, "L.json", unplaced);
    EXPECT_TRUE(HasErrors(unplaced)) << "seven wagons, four boxes";

    const MapShape shape{1, {1}};
    LevelFindings placed;
    LevelRules::CheckContent(feeders, trails, palette, &shape, "L.json", placed);
    std::vector<std::string> lines;
    for (const auto& finding : placed) {
        lines.push_back(finding.ToString());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "L.json: warning: BoxFeederDatas[0].BoxLineDatas[1]: the map's feeder 0 "
                         "has 1 box line; this entry is ignored",
                         "L.json: warning: BoxFeederDatas[1]: the map has 1 feeder; this entry is "
                         "ignored",
                         "L.json: warning: TrainListDatas[1]: the map has 1 start trail; this "
                         "entry is ignored",
                         "L.json: error: BoxFeederDatas: colour 'Red' (✚) has 1 box for the 2 "
                         "wagons of its trains: the level can never be won",
                     }));
}

TEST(LevelRules, EntriesOfEqualColourCountAsOneColour) {
    MaterialSo palette;
    palette.Name = "P";
    palette.MaterialsData["Red"].Color = engine::Color::Hex(0xff0000);
    palette.MaterialsData["Scarlet"].Color = engine::Color::Hex(0xff0000);
    const std::vector<BoxFeederData> feeders = {
        {BoxFeederType::OpenFeederType, {{{{"Red"}, {"Scarlet"}}}}}};
    const std::vector<TrainListData> trails = {{{{2, "Scarlet"}}}};
    LevelFindings findings;
    LevelRules::CheckContent(feeders, trails, palette, nullptr, "L.json", findings);
    EXPECT_TRUE(findings.empty());
}

// At play a level without a palette is refused on its configuration's field, where the palette
// is named.
TEST(LevelRules, ALevelWithoutAPaletteIsRefusedOnItsConfiguration) {
    LevelConfig config;
    config.Name = "Level4";
    config.TrainListDatas = {{{{1, "Red"}}}};
    LevelFindings findings;
    LevelRules::Check(config, nullptr, LevelRules::LevelFileOf(config),
                      LevelRules::ConfigFileOf(config), findings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].ToString(),
              "Levels/Configs/Level4.json: error: MaterialSo: the level has no palette");
}

}  // namespace
}  // namespace game
