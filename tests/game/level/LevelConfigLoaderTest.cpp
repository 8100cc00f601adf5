// Loading a level for play: the shipped levels, and the refusal of broken copies.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ResourceStore.h"
#include "game/level/LevelAssetReader.h"
#include "game/level/LevelConfigLoader.h"
#include "tests/game/level/TempAssets.h"

namespace game {
namespace {

using engine::Json;

// Every file of the folder with its content.
std::map<std::string, std::string> Snapshot(const testing::TempAssets& assets) {
    // Keyed by path and ordered, so two snapshots compare equal whatever order the folder is
    // walked in, and a file added, removed or changed makes them differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets.Root())) {
        if (entry.is_regular_file()) {
            // The path is taken relative to the root because ReadText expects names of that form,
            // and so that the keys do not depend on where the copy lies.
            const auto relative = std::filesystem::relative(entry.path(), assets.Root()).string();
            files[relative] = assets.ReadText(relative);
        }
    }
    return files;
}

// Reads the real assets, so a change to one of these levels that draws even a warning fails here.
TEST(LevelConfigLoader, LoadsTheShippedLevelsWithoutAFinding) {
    const engine::ResourceStore assets(RAILBOX_ASSETS_DIR);
    const LevelConfigLoader loader(assets);
    for (int level = 1; level <= 3; ++level) {
        const auto result = loader.Load(level);
        // Must stop the test on a refusal, as the lines below read through Config.
        ASSERT_TRUE(result) << result.Refusal;
        // The message after << is built only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(result.Findings.empty()) << result.Findings.front().ToString();
        EXPECT_EQ(result.Config->Name, "Level" + std::to_string(level));
        EXPECT_EQ(result.Config->MapResourcePath(), "Levels/Maps/Level" + std::to_string(level));
        // With a limit of 0 no train could start, which the loader refuses in the cases further
        // down.
        EXPECT_GE(result.Config->MaxCountTrain, 1);
        EXPECT_FALSE(result.Config->TrainListDatas.empty());
    }
    // Levels 1 and 2 teach on one trail; level 3 has two.
    EXPECT_EQ(loader.Load(1).Config->TrainListDatas.size(), 1u);
    EXPECT_EQ(loader.Load(2).Config->TrainListDatas.size(), 1u);
    EXPECT_EQ(loader.Load(3).Config->TrainListDatas.size(), 2u);
}

TEST(LevelConfigLoader, TheDefaultPaletteHasEightDistinctColoursWithSymbols) {
    const engine::ResourceStore assets(RAILBOX_ASSETS_DIR);
    LevelFindings findings;
    // The finding list is passed in and filled by the loader, while the palette itself comes back
    // as an optional.
    const auto palette = LevelConfigLoader(assets).LoadPalette("Default", findings);
    ASSERT_TRUE(palette);
    EXPECT_TRUE(findings.empty());
    EXPECT_GE(palette->MaterialsData.size(), 8u);
    // Sets drop duplicates, so if two entries shared a symbol or a colour, the set would end up
    // smaller than the palette.
    std::set<std::string> symbols;
    std::set<std::tuple<float, float, float>> colours;
    for (const auto& [key, entry] : palette->MaterialsData) {
        symbols.insert(entry.Symbol);
        colours.insert({entry.Color.r, entry.Color.g, entry.Color.b});
    }
    const MaterialsData* red = palette->GetMaterialDataByName("Red");
    // Stops here on a missing key, since the pointer is read through below.
    ASSERT_NE(red, nullptr);
    // The material's name is put together from the palette key and the field name, and its colour
    // equals the entry's own Color.
    EXPECT_EQ(red->ColorMaterial,
              (engine::Material{"Red.ColorMaterial", engine::Color::Hex(0xD55E00), "Cross"}));
    EXPECT_EQ(red->ItemMaterial.Name, "Red.ItemMaterial");
    EXPECT_EQ(red->Color, engine::Color::Hex(0xD55E00));
    EXPECT_EQ(red->Symbol, "✚");
    EXPECT_EQ(symbols.size(), palette->MaterialsData.size());
    EXPECT_EQ(colours.size(), palette->MaterialsData.size());
}

// A level whose copy is broken in one place is refused with the level, the file and the
// field named, and the loader changes no file.
TEST(LevelConfigLoader, RefusesBrokenCopiesNamingLevelFileAndField) {
    using Edit = std::function<void(const testing::TempAssets&)>;
    // Builds an edit that reads a file as JSON, changes it and writes it back. The inner lambda
    // copies `file` and `change`, because it runs long after these parameters are gone.
    auto editJson = [](std::string file, std::function<void(Json&)> change) -> Edit {
        return [file, change](const testing::TempAssets& assets) {
            Json json = assets.ReadJson(file);
            change(json);
            assets.WriteJson(file, json);
        };
    };
    // A number written as it stands in the file: JSON values cannot hold 99999999999999999999.
    auto editText = [](std::string file, std::string from, std::string to) -> Edit {
        // Works on the raw text, so the file gets the digits exactly as they are given.
        return [file, from, to](const testing::TempAssets& assets) {
            std::string text = assets.ReadText(file);
            const auto at = text.find(from);
            // Fails the case when the shipped file no longer holds the expected text, for then
            // nothing would be broken. It leaves only this lambda; the loop goes on with the case.
            ASSERT_NE(at, std::string::npos) << from;
            assets.WriteText(file, text.replace(at, from.size(), to));
        };
    };
    const std::string config1 = "Levels/Configs/Level1.json";
    const std::string level1 = "Levels/Json/Level1.json";
    const std::string palette = "Palettes/Default.json";
    struct Case {
        const char* name;
        Edit edit;
        std::string file;
        std::string field;
        std::string text;
    };
    // Each case gives the edit, then the file, field and words the refusal must contain. The file
    // is the one where the bad value stands: with the palette file gone, the configuration's
    // MaterialSo is named, as that field asks for it. Whole numbers are held to the int range, so
    // 2147483648, one above the largest int, is refused and not wrapped round.
    const Case cases[] = {
        {"config missing", [&](auto& a) { a.Remove(config1); }, config1, "", "missing file"},
        {"level file missing", [&](auto& a) { a.Remove(level1); }, level1, "", "missing file"},
        {"palette missing", [&](auto& a) { a.Remove(palette); }, config1, "MaterialSo",
         "no palette 'Default'"},
        {"config not JSON", [&](auto& a) { a.WriteText(config1, "{\"Map\": "); }, config1, "",
         "not valid JSON"},
        {"level file not an object", [&](auto& a) { a.WriteText(level1, "[]"); }, level1, "",
         "needs an object"},
        {"config without map", editJson(config1, [](Json& j) { j.erase("Map"); }), config1, "Map",
         "is missing"},
        {"config map outside its folder",
         editJson(config1, [](Json& j) { j["Map"] = "../Level2"; }), config1, "Map",
         "needs a map template's name"},
        {"limit not whole", editJson(config1, [](Json& j) { j["MaxCountTrain"] = 2.5; }), config1,
         "MaxCountTrain", "needs a whole number"},
        {"no train could start", editJson(config1, [](Json& j) { j["MaxCountTrain"] = 0; }),
         config1, "MaxCountTrain",
         "the most trains moving at once needs to be 1 or more, found 0: no train could ever "
         "start"},
        {"limit beyond every int", editJson(config1, [](Json& j) { j["MaxCountTrain"] = 1e30; }),
         config1, "MaxCountTrain", "needs a whole number, found number 1e+30"},
        {"limit just beyond int",
         editText(config1, "\"MaxCountTrain\": 3", "\"MaxCountTrain\": 2147483648"), config1,
         "MaxCountTrain", "needs a whole number, found number 2147483648"},
        {"coins taken for a win", editJson(level1, [](Json& j) { j["MoneyCount"] = -10; }), level1,
         "MoneyCount", "a win pays coins from 0 up, found -10"},
        {"coins beyond every int",
         editText(level1, "\"MoneyCount\": 10", "\"MoneyCount\": 99999999999999999999"), level1,
         "MoneyCount", "needs a whole number, found number 1e+20"},
        {"coins not whole", editJson(level1, [](Json& j) { j["MoneyCount"] = 10.5; }), level1,
         "MoneyCount", "needs a whole number, found number 10.5"},
        {"waiting places below every int",
         editJson(level1, [](Json& j) { j["BufferCount"] = -1e30; }), level1, "BufferCount",
         "needs a whole number, found number -1e+30"},
        {"trails beyond every int", editJson(level1, [](Json& j) { j["StartTrailCount"] = 3e9; }),
         level1, "StartTrailCount", "needs a whole number, found number 3000000000.0"},
        {"wagons beyond every int",
         editJson(level1,
                  [](Json& j) { j["TrainListDatas"][0]["TrainDatas"][0]["CountWagons"] = 1e19; }),
         level1, "TrainListDatas[0].TrainDatas[0].CountWagons",
         "needs a whole number, found number 1e+19"},
        {"feeder kind beyond every int",
         editJson(level1, [](Json& j) { j["BoxFeederDatas"][0]["FeederType"] = 4294967296.0; }),
         level1, "BoxFeederDatas[0].FeederType", "needs a whole number, found number 4294967296"},
        {"palette named outside its folder",
         editJson(config1, [](Json& j) { j["MaterialSo"] = "../Levels/Configs/Level2"; }), config1,
         "MaterialSo", "needs a palette's name"},
        {"level file without money", editJson(level1, [](Json& j) { j.erase("MoneyCount"); }),
         level1, "MoneyCount", "is missing"},
        {"wagon count as text",
         editJson(level1,
                  [](Json& j) { j["TrainListDatas"][0]["TrainDatas"][0]["CountWagons"] = "2"; }),
         level1, "TrainListDatas[0].TrainDatas[0].CountWagons", "needs a whole number"},
        {"feeder kind unknown",
         editJson(level1, [](Json& j) { j["BoxFeederDatas"][0]["FeederType"] = 7; }), level1,
         "BoxFeederDatas[0].FeederType", "needs 0 (open) or 1 (closed)"},
        {"box line not a list",
         editJson(level1,
                  [](Json& j) { j["BoxFeederDatas"][0]["BoxLineDatas"][1]["BoxDatas"] = 3; }),
         level1, "BoxFeederDatas[0].BoxLineDatas[1].BoxDatas", "needs a list"},
        {"train without wagons",
         editJson(level1,
                  [](Json& j) { j["TrainListDatas"][0]["TrainDatas"][1]["CountWagons"] = 0; }),
         level1, "TrainListDatas[0].TrainDatas[1].CountWagons",
         "a train needs at least one wagon, found 0"},
        {"train colour in other case",
         editJson(
             level1,
             [](Json& j) { j["TrainListDatas"][0]["TrainDatas"][0]["MaterialDataName"] = "red"; }),
         level1, "TrainListDatas[0].TrainDatas[0].MaterialDataName",
         "colour key 'red' is not in palette 'Default' (keys are case-sensitive: did you mean "
         "'Red'?)"},
        {"box colour unknown",
         editJson(level1,
                  [](Json& j) {
                      // The keys and indexes walked here are the path that the refusal must spell
                      // out, with indexes counted from 0.
                      j["BoxFeederDatas"][0]["BoxLineDatas"][1]["BoxDatas"][0]["MaterialDataName"] =
                          "Teal";
                  }),
         level1, "BoxFeederDatas[0].BoxLineDatas[1].BoxDatas[0].MaterialDataName",
         "colour key 'Teal' is not in palette 'Default'"},
        {"fewer boxes than wagons",
         editJson(level1,
                  [](Json& j) { j["TrainListDatas"][0]["TrainDatas"][0]["CountWagons"] = 3; }),
         level1, "BoxFeederDatas",
         "colour 'Red' (✚) has 2 boxes for the 3 wagons of its trains: the level can never be "
         "won"},
        {"palette colour malformed",
         editJson(palette, [](Json& j) { j["MaterialsData"]["Red"]["Color"] = "#D55E0"; }), palette,
         "MaterialsData.Red.Color", "needs a colour"},
        {"palette material without pattern",
         editJson(palette,
                  [](Json& j) { j["MaterialsData"]["Blue"]["ItemMaterial"].erase("Pattern"); }),
         palette, "MaterialsData.Blue.ItemMaterial.Pattern", "is missing"},
        {"palette entry without symbol",
         editJson(palette, [](Json& j) { j["MaterialsData"]["Blue"]["Symbol"] = ""; }), palette,
         "MaterialsData.Blue.Symbol", "needs a symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so the edits do not add up and each refusal has a single
        // cause.
        const testing::TempAssets assets;
        c.edit(assets);
        // Taken after the edit, so that a difference at the end can come only from the loader.
        const auto before = Snapshot(assets);

        const engine::ResourceStore store(assets.Root());
        const auto result = LevelConfigLoader(store).Load(1);

        EXPECT_FALSE(result);
        // A fault of the file as a whole has no field, and the refusal then goes straight from the
        // file to the reason.
        const std::string field = c.field.empty() ? "" : c.field + ": ";
        // For the case without a map this gives "Level 1 cannot be played:
        // Levels/Configs/Level1.json: Map: ".
        const std::string expected = "Level 1 cannot be played: " + c.file + ": " + field;
        // Only the start is compared, and the whole refusal is printed on failure.
        EXPECT_EQ(result.Refusal.substr(0, expected.size()), expected) << result.Refusal;
        // The reason may stand anywhere and have more words around it, so the table can quote just
        // the telling part.
        EXPECT_NE(result.Refusal.find(c.text), std::string::npos) << result.Refusal;
        EXPECT_EQ(Snapshot(assets), before);
    }
}

// "MapName" and "StartTrailCount" only inform: a level file without them is played as its
// configuration says, with one warning on each.
TEST(LevelConfigLoader, ALevelFileWithoutItsInformationalFieldsIsPlayed) {
    const testing::TempAssets assets;
    // Edits the level file only; the configuration still names the map, which is why the level can
    // be played.
    Json level = assets.ReadJson("Levels/Json/Level2.json");
    level.erase("MapName");
    level.erase("StartTrailCount");
    assets.WriteJson("Levels/Json/Level2.json", level);

    const engine::ResourceStore store(assets.Root());
    const auto result = LevelConfigLoader(store).Load(2);

    // Warnings end up in Findings and leave the result playable; a refusal would leave no Config
    // to read.
    ASSERT_TRUE(result) << result.Refusal;
    EXPECT_EQ(result.Config->Map, "Level2");
    // The absent number is read as 0, and the first warning below says so.
    EXPECT_EQ(result.Config->StartTrailCount, 0);
    std::vector<std::string> lines;
    for (const LevelFinding& finding : result.Findings) {
        lines.push_back(finding.ToString());
    }
    // Compares the complete list, so a third finding or another order of the two fails as well.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Levels/Json/Level2.json: warning: StartTrailCount: is missing; it only "
                         "informs, so 0 is read",
                         "Levels/Json/Level2.json: warning: MapName: names no map but the "
                         "configuration's map 'Level2' is played",
                     }));
}

// The feeder list is also accepted under the key BoxConveqorDatas, without a warning. The test
// moves the list from one key to the other and expects the same feeders.
TEST(LevelConfigLoader, ReadsTheOlderFeedersKeyOfAConfiguration) {
    const testing::TempAssets assets;
    Json config = assets.ReadJson("Levels/Configs/Level2.json");
    // A copy, not a reference, because the entry is erased on the next line.
    const Json feeders = config["BoxFeederDatas"];
    config.erase("BoxFeederDatas");
    config["BoxConveqorDatas"] = feeders;
    assets.WriteJson("Levels/Configs/Level2.json", config);

    const engine::ResourceStore store(assets.Root());
    LevelFindings findings;
    // Reads the configuration alone, so the feeders seen here cannot come from the level file.
    const auto read = LevelConfigLoader(store).LoadConfig(2, findings);

    ASSERT_TRUE(read);
    EXPECT_TRUE(findings.empty());
    // The feeders are turned back into JSON, so each field that was read is compared with what the
    // file held.
    EXPECT_EQ(Json(read->BoxFeederDatas), feeders);
}

// Findings as text, so that two lists compare in one check and a failure prints readable lines.
std::vector<std::string> Lines(const LevelFindings& findings) {
    std::vector<std::string> lines;
    for (const LevelFinding& finding : findings) {
        lines.push_back(finding.ToString());
    }
    return lines;
}

// Everything a loaded level or configuration carries, comparable as one value.
Json Summary(const std::optional<LevelConfig>& config) {
    // Nothing loaded gives null, so two refused loads compare equal and a refused one differs from
    // a loaded one.
    if (!config) {
        return nullptr;
    }
    Json palette = nullptr;
    // Without a palette the value stays null, which differs from the empty object of a palette
    // with no entries.
    if (config->MaterialSo) {
        palette = Json::object();
        for (const auto& [key, entry] : config->MaterialSo->MaterialsData) {
            // Of each material only the pattern is taken.
            palette[key] = {entry.Symbol,
                            entry.Color.r,
                            entry.Color.g,
                            entry.Color.b,
                            entry.ColorMaterial.Pattern,
                            entry.ItemMaterial.Pattern};
        }
    }
    // The level's contents go through ToJsonData, so they are compared in the JSON form of a level
    // file.
    return {{"Name", config->Name},
            {"Map", config->Map},
            {"MaxCountTrain", config->MaxCountTrain},
            {"Palette", config->MaterialSo ? config->MaterialSo->Name : ""},
            {"Colours", palette},
            {"Content", Json(config->ToJsonData())}};
}

// Each text entry point reads what its file path reads from the same text: the same level and
// the same findings, naming the file it is given; a broken text names that file.
TEST(LevelConfigLoader, TextEntryPointsReadWhatTheFilePathsRead) {
    const std::string config2 = "Levels/Configs/Level2.json";
    const std::string level2 = "Levels/Json/Level2.json";
    const std::string palette = "Palettes/Default.json";
    // An unchanged copy of the assets; it supplies the intact texts for the table and the store
    // for the checks after the loop.
    const testing::TempAssets shipped;
    // For each file the shipped text stands beside broken ones: cut short, of the wrong kind, with
    // a number too large for a double (1e500) or lacking fields.
    const struct {
        std::string file;
        std::string text;
    } cases[] = {
        {config2, shipped.ReadText(config2)},
        {config2, R"({"Map": )"},
        {config2, R"({"Map": "Level2", "MaterialSo": "Default", "MaxCountTrain": 1e500})"},
        {config2, R"({"Map": "Level2", "MaterialSo": "Default", "MaxCountTrain": 2.5})"},
        {level2, shipped.ReadText(level2)},
        {level2, "[]"},
        {level2, R"({"ColorPaletteName": "Default", "BoxFeederDatas": [], "TrainListDatas": [],
                     "BufferCount": 3, "MoneyCount": 1})"},
        {palette, shipped.ReadText(palette)},
        {palette, R"({"MaterialsData": {"Red": {"Color": "#D55E0"}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.text.substr(0, 60));
        const testing::TempAssets assets;
        // The same text goes into the file and, below, straight to the loader, so any difference
        // comes from the way in.
        assets.WriteText(c.file, c.text);
        const engine::ResourceStore store(assets.Root());
        const LevelConfigLoader loader(store);
        const auto fromFiles = loader.Load(2);
        // For the palette cases both results come from Load(2); their text is compared on its own
        // further down.
        const auto fromText = c.file == config2  ? loader.LoadWithConfigText(2, c.text, c.file)
                              : c.file == level2 ? loader.LoadWithLevelText(2, c.text, c.file)
                                                 : loader.Load(2);
        EXPECT_EQ(Summary(fromText.Config), Summary(fromFiles.Config));
        EXPECT_EQ(Lines(fromText.Findings), Lines(fromFiles.Findings));
        // Two loads that succeed must agree here as well, since the refusals are compared in each
        // case.
        EXPECT_EQ(fromText.Refusal, fromFiles.Refusal);

        // Two separate lists, as the calls below add to the list they are given. In the level file
        // cases neither branch runs and both stay empty.
        LevelFindings fileFindings;
        LevelFindings textFindings;
        if (c.file == config2) {
            // The configuration alone is compared too, without the level file's part in the
            // result.
            EXPECT_EQ(Summary(loader.ReadConfigText(2, c.text, c.file, textFindings)),
                      Summary(loader.LoadConfig(2, fileFindings)));
        } else if (c.file == palette) {
            const auto fromFile = loader.LoadPalette("Default", fileFindings);
            // Called on the class, without a loader or a store: the text, its name and the file
            // name are all it is given.
            const auto read =
                LevelConfigLoader::ReadPaletteText("Default", c.text, c.file, textFindings);
            // Once both are known to be present or absent together, checking `read` is enough
            // before reading through `fromFile`.
            ASSERT_EQ(read.has_value(), fromFile.has_value());
            if (read) {
                EXPECT_EQ(read->Name, "Default");
                EXPECT_EQ(read->MaterialsData, fromFile->MaterialsData);
            }
        }
        // Holds for broken texts too: both ways must report the same findings in the same order.
        EXPECT_EQ(Lines(textFindings), Lines(fileFindings));
    }

    const engine::ResourceStore store(shipped.Root());
    const LevelConfigLoader loader(store);
    // rfind with position 0 gives 0 only when the refusal starts with this text, so whatever
    // detail follows about the broken JSON is left open.
    EXPECT_EQ(loader.LoadWithLevelText(2, "{", "Pasted.json")
                  .Refusal.rfind("Level 2 cannot be played: Pasted.json: not valid JSON", 0),
              0u);
    // Here the whole refusal is compared: Map is present, so MaterialSo is the field reported as
    // missing.
    EXPECT_EQ(loader.LoadWithConfigText(2, R"({"Map": "Level2"})", "Pasted.json").Refusal,
              "Level 2 cannot be played: Pasted.json: MaterialSo: is missing");
    LevelFindings findings;
    // "7" is valid JSON but not an object, so no palette comes back and the finding carries the
    // file name that was passed in.
    EXPECT_FALSE(LevelConfigLoader::ReadPaletteText("Mine", "7", "Mine.json", findings));
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front().File, "Mine.json");
}

// Calls Merge directly on values built by hand, without any asset files. The map names differ and
// the palette names agree, so exactly one warning is due and the configuration's map is kept.
TEST(LevelAssetReader, LevelFileNamesThatDifferFromTheConfigurationAreWarnings) {
    LevelConfig config;
    config.Map = "Level3";
    // MaterialSo is optional and starts out empty, so it has to be filled before its Name can be
    // set.
    config.MaterialSo.emplace();
    config.MaterialSo->Name = "Default";
    LevelConfig::LevelConfigJsonData data;
    data.MapName = "Level2";
    data.ColorPaletteName = "Default";
    LevelFindings findings;
    // The file name passed here is only a label: it opens the text of the warning below.
    const auto merged = LevelAssetReader::Merge(config, data, nullptr, "L.json", findings);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->Map, "Level3");
    // Must hold before findings[0] is read.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].ToString(),
              "L.json: warning: MapName: names map 'Level2' but the configuration's map "
              "'Level3' is played");
}

}  // namespace
}  // namespace game
