// `railbox levels make-map`: a layout becomes a map the check passes and a level is won on, the
// shipped layouts make the shipped maps, the curves it draws keep their radius, and a layout
// with a fault is refused with its field named, writing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/tracks/SplinePath.h"
#include "game/trains/TrainEngine.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"
#include "game/world/MapRules.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/levels/TouchSizeLines.h"
#include "tools/harness/GameHarness.h"
#include "tools/levels/HeadlessMap.h"
#include "tools/levels/LevelsCommand.h"
#include "tools/levels/MapMaker.h"
#include "tools/levels/TrackPen.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// An assets folder with the game's scene, prefabs and palettes, where layouts become maps.
class MadeAssets {
public:
    // Levels is left out of the copied folders, so the shipped maps, layouts and levels never mix
    // with those a test writes, and the file count in the check's summary stays predictable.
    MadeAssets() {
        for (const char* folder : {"Prefabs", "Palettes", "Scenes", "Art"}) {
            fs::copy(fs::path(RAILBOX_ASSETS_DIR) / folder, Path(folder),
                     fs::copy_options::recursive);
        }
        // Both folders must exist up front: the refusal test opens a file in Levels/Maps with a
        // plain stream, and a stream does not create missing folders.
        fs::create_directories(Path("Levels/Maps"));
        fs::create_directories(Path("Levels/Layouts"));
    }

    fs::path Root() const { return folder_.Path(); }
    fs::path Path(const std::string& relative) const { return folder_.Path() / relative; }
    // Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at
    // the end of the statement and the tool can read the file straight after. The method can be
    // const because it changes only the disk.
    void Write(const std::string& relative, const Json& json) const {
        fs::create_directories(Path(relative).parent_path());
        std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << json.dump(4);
    }
    // Reads in binary, so comparisons are byte for byte with no newline translation. A file that
    // cannot be opened gives an empty string, not a failure.
    std::string Read(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    struct Run {
        int exitCode = 0;
        std::string out;
        std::string err;
    };
    // Runs the command in-process on a layout saved under one fixed name, so a second call on the
    // same object overwrites the first layout. Faults are reported against that Layout.json path,
    // while `mapFile` is a bare file name placed under Levels/Maps.
    Run Make(const Json& layout, const std::string& mapFile) const {
        Write("Levels/Layouts/Layout.json", layout);
        std::ostringstream out;
        std::ostringstream err;
        Run run;
        run.exitCode = RunLevelsMakeMap(Root(), Path("Levels/Layouts/Layout.json"),
                                        Path("Levels/Maps/" + mapFile), out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // Level 1 on map `map`: trail i holds one train of two wagons of colours[i], and feeder i's
    // one line the two boxes of that colour.
    void WriteLevel(const std::string& map, const std::vector<std::string>& colours) const {
        // Starting from explicit arrays keeps the fields as [] instead of null when `colours` is
        // empty.
        Json trails = Json::array();
        Json feeders = Json::array();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const Json box = {{"MaterialDataName", colours[i]}};
            // The brace depth matters: the outermost pair after "TrainDatas" is an array of one
            // train, the next pair is the train object, and the innermost pairs are its fields.
            trails.push_back(
                {{"TrainDatas", {{{"CountWagons", 2}, {"MaterialDataName", colours[i]}}}}});
            // The type alternates by index: with {"Red", "Blue"}, Red's feeder gets 0 and Blue's
            // gets 1, in the same order as the two feeders of TwoFeederLayout.
            feeders.push_back(
                {{"FeederType", i % 2}, {"BoxLineDatas", {{{"BoxDatas", {box, box}}}}}});
        }
        const int count = static_cast<int>(colours.size());
        // The level is written in two forms whose field names differ (Map and MapName, MaterialSo
        // and ColorPaletteName). Both take the same feeders, trails and count, so the two files
        // cannot disagree; a change to a shared field belongs in both.
        Write("Levels/Configs/Level1.json", {{"Map", map},
                                             {"MaterialSo", "Default"},
                                             {"BoxFeederDatas", feeders},
                                             {"TrainListDatas", trails},
                                             {"StartTrailCount", count},
                                             {"BufferCount", 4},
                                             {"MaxCountTrain", 2},
                                             {"MoneyCount", 10}});
        Write("Levels/Json/Level1.json", {{"MapName", map},
                                          {"ColorPaletteName", "Default"},
                                          {"BoxFeederDatas", feeders},
                                          {"TrainListDatas", trails},
                                          {"StartTrailCount", count},
                                          {"BufferCount", 4},
                                          {"MoneyCount", 10}});
    }

private:
    tests::TempFolder folder_{"make-map"};
};

// Two trails on the right, an open and a closed feeder, five lanes, the return loop on the left.
Json TwoFeederLayout() {
    // The main line runs up x 4.2 from y 2.0 to 22.0, with its stops in rising y: joins at 6 and
    // 11, feeders at 13.4 and 16, exit at 18. A feeder's trigger reaches 1.1 m each way, so the
    // two here cover 12.3 to 14.5 and 14.9 to 17.1 and clear each other and the exit. The refusal
    // cases edit this layout and quote its numbers, so changing a value here changes the lines
    // they expect.
    return Json::parse(R"({
        "name": "Made",
        "main": {"x": 4.2},
        "return": {"x": -2.6, "join": [4.2, 2.0]},
        "trails": [
            {"x": 8.2, "length": 12, "join": [4.2, 6.0]},
            {"x": 11.0, "length": 12, "join": [4.2, 11.0]}
        ],
        "feeders": [
            {"at": 13.4, "lines": 1, "type": "Open", "places": 3},
            {"at": 16.0, "lines": 1, "type": "Closed", "shown": 2}
        ],
        "exit": {"decision": [4.2, 18.0], "x": 10.4},
        "waiting": {"entry": [4.2, 22.0], "lanes": 5}
    })");
}

// Takes one layout through the whole chain: make the map, write a level that names it, run the
// check over the folder, then play the level to a win. Each stage reads the files the earlier ones
// left in `assets`.
TEST(MapMaker, ALayoutBecomesAMapTheCheckPassesAndALevelIsWonOn) {
    const MadeAssets assets;
    const MadeAssets::Run made = assets.Make(TwoFeederLayout(), "Made.json");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.out.find("Made.json"), std::string::npos) << made.out;
    assets.WriteLevel("Made", {"Red", "Blue"});

    std::ostringstream check;
    EXPECT_EQ(RunLevelsCheck(assets.Root(), {}, check), 0) << check.str();
    // The level's four files and the six prefabs and scenes copied.
    EXPECT_NE(
        check.str().find("levels check: 10 files, 0 errors, " +
                         std::to_string(testing::TouchSizeWarnings(check.str())) + " warnings"),
        std::string::npos)
        << check.str();

    game::GameHarness harness(assets.Root());
    std::string refusal;
    ASSERT_TRUE(harness.Enter(1, &refusal)) << refusal;
    ASSERT_EQ(harness.Map().StartTrails.size(), 2u);
    ASSERT_EQ(harness.Map().BoxFeeders.size(), 2u);
    using Kind = game::HarnessEvent::Kind;
    // The colours are served in the reverse of the order WriteLevel received them, so the second
    // trail and second feeder are used first.
    for (const char* colour : {"Blue", "Red"}) {
        SCOPED_TRACE(colour);
        // Events add up over the whole run, so the count is taken before each colour. Exactly one
        // more is expected afterwards, which ties one exit opening to each train served.
        const int opened = harness.Count(Kind::OpenBackStep);
        ASSERT_TRUE(harness.PlayUntilServed(colour));
        EXPECT_EQ(harness.Count(Kind::OpenBackStep), opened + 1) << "not served through the exit";
    }
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Count(Kind::Win) > 0; }, 10));
    EXPECT_EQ(harness.Count(Kind::GameOver), 0);
    // One for each train: two trails with a single train each.
    EXPECT_EQ(harness.Count(Kind::EndPath), 2);
    EXPECT_EQ(harness.PoolsFault(), std::nullopt);
}

// The shipped maps are made from the shipped layouts, so a format change is one run away.
TEST(MapMaker, TheShippedLayoutsMakeTheShippedMaps) {
    const fs::path layouts = fs::path(RAILBOX_ASSETS_DIR) / "Levels/Layouts";
    int made = 0;
    for (const auto& entry : fs::directory_iterator(layouts)) {
        SCOPED_TRACE(entry.path().filename().string());
        // A new folder for each layout, so a map made in an earlier round cannot stand in for one
        // that was not written.
        const MadeAssets assets;
        std::ostringstream out;
        std::ostringstream err;
        const std::string file = "Levels/Maps/" + entry.path().filename().string();
        // The layout and the root are the shipped ones, but the output goes to the temporary
        // folder, so the shipped map is only read and compared. The map takes the layout's file
        // name, which must also match the name inside the layout.
        ASSERT_EQ(RunLevelsMakeMap(RAILBOX_ASSETS_DIR, entry.path(), assets.Path(file), out, err),
                  0)
            << err.str();
        std::ifstream shipped(fs::path(RAILBOX_ASSETS_DIR) / file, std::ios::binary);
        std::ostringstream text;
        text << shipped.rdbuf();
        // Compares bytes, so a change in indentation or number format fails too. A layout without
        // a shipped map is compared with empty text.
        EXPECT_EQ(assets.Read(file), text.str());
        ++made;
    }
    // Without this an empty layouts folder would pass, since the loop would never run. A lower
    // bound lets layouts be added without touching the test.
    EXPECT_GE(made, 3);
}

// The pen's turns ease in and out, so the spline through its points keeps the radius it was
// drawn with, well clear of the map rules' warning; the pen lands where it was sent.
TEST(MapMaker, TheSplineThroughTheDrawnPointsKeepsTheCurveRadius) {
    const MadeAssets assets;
    ASSERT_EQ(assets.Make(TwoFeederLayout(), "Made.json").exitCode, 0);
    engine::ResourceStore store(assets.Root());
    HeadlessMap headless(store);
    game::LevelFindings findings;
    const engine::SceneObject* root = headless.Build("Made", findings);
    ASSERT_NE(root, nullptr);
    std::vector<engine::SplinePath*> paths;
    root->GetComponentsInChildren(paths, true);
    int curved = 0;
    for (const engine::SplinePath* path : paths) {
        // A path with no curve gives an empty result, so straight paths skip the radius test and
        // are left out of `curved`.
        const auto curve = game::MapRules::TightestCurveOf(*path);
        if (curve) {
            ++curved;
            // The spline only passes through the drawn points, so it may bend a little tighter
            // than the curve they were taken from; up to 15% is allowed.
            EXPECT_GT(curve->Radius, 0.85f * MapMaker::kCurveRadius) << path->Object().Name();
        }
    }
    // Every path but the straight main line and the lane straight ahead of it turns.
    EXPECT_EQ(curved, static_cast<int>(paths.size()) - 2);

    // Shifts to both sides, small and large. The pen starts at the origin heading up y, and a
    // positive shift goes to its left, towards negative x: 7.5 ends at x -7.5, and -4 ends at x 4.
    for (const float aside : {-4.0f, -1.2f, 7.5f}) {
        SCOPED_TRACE(aside);
        TrackPen pen({0, 0}, {0, 1});
        pen.Shift(aside, MapMaker::kCurveRadius);
        EXPECT_NEAR(pen.Position().x, -aside, 1e-3);
        EXPECT_NEAR(pen.Position().y, TrackPen::ShiftLength(aside, MapMaker::kCurveRadius), 1e-3);
    }
}

// Each fault of a layout is one line naming its field; nothing is written, and a map already
// there stays as it was.
TEST(MapMaker, RefusesALayoutWithAFaultNamingTheField) {
    // `edit` spoils a valid layout, and `line` is the start of the fault expected for it. Several
    // lines stop early, before a measured distance or a longer explanation, because they are
    // matched as a substring.
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::string line;
    };
    const Case cases[] = {
        {"a junction off every path",
         [](Json& l) {
             l["trails"][0]["join"] = {5.0, 6.0};
         },
         "error: trails[0].join: [5.00, 6.00] is off every path: a junction lies on the main line, "
         "at x 4.20 from y 2.00 (return.join) to 22.00 (waiting.entry)"},
        {"a junction beyond the main line's end",
         [](Json& l) {
             l["exit"]["decision"] = {4.2, 23.0};
         },
         "error: exit.decision: [4.20, 23.00] is off every path"},
        {"two junctions on one place",
         [](Json& l) {
             // The first trail joins at y 6.0, so this leaves 0.50 m where 1.00 m is needed. The
             // fault is reported on the later junction and names the earlier one.
             l["trails"][1]["join"] = {4.2, 6.5};
         },
         "error: trails[1].join: is 0.50 m along the main line from trails[0].join; junctions "
         "keep 1.00 m apart"},
        {"trails that cross",
         [](Json& l) {
             // Trail 1 starts farther out, at x 11.0, so a lower join brings its track in across
             // trail 0. The fault names trail 0 although trail 1 was edited.
             l["trails"][1]["join"] = {4.2, 8.0};
         },
         "error: trails[0]: the track \"Tracks/Trail0\" comes within"},
        {"a trail overlapping the return loop",
         [](Json& l) {
             l["trails"][0]["join"] = {4.2, 4.0};
         },
         "error: trails[0]: the track \"Tracks/Trail0\" comes within 1.05 m of return "
         "(\"Tracks/Return\")"},
        {"a feeder over the exit decision", [](Json& l) { l["feeders"][1]["at"] = 17.5; },
         "error: feeders[1].at: the feeder's trigger runs from y 16.40 to 18.60, which overlaps "
         "exit.decision"},
        {"feeders overlapping each other", [](Json& l) { l["feeders"][1]["at"] = 14.0; },
         "error: feeders[1].at: the feeder's trigger runs from y 12.90 to 15.10, which overlaps "
         "feeders[0]"},
        {"too many lanes to fit",
         [](Json& l) {
             // Eight lanes span 7 x 1.60 = 11.20 m about x 4.20, from -1.40 to 9.80. The room runs
             // from -2.60 + 1.10 = -1.50 to 10.40 - 1.10 = 9.30, so the right side is over. Seven
             // lanes span 9.60 m, from -0.60 to 9.00, and fit.
             l["waiting"]["lanes"] = 8;
             l["waiting"]["spacing"] = 1.6;
         },
         "error: waiting.lanes: 8 lanes 1.60 m apart run from x -1.40 to 9.80, but they keep "
         "1.10 m from the return loop (x -2.60) and the exit (x 10.40): too many lanes to fit, at "
         "most 7 fit there"},
        {"fewer lanes than places", [](Json& l) { l["waiting"]["lanes"] = 4; },
         "error: waiting.lanes: 4 lanes for 5 waiting places (with the extra place): each place "
         "has a lane of its own"},
        {"a return loop too near the main line", [](Json& l) { l["return"]["x"] = 0.2; },
         "error: return.x: the return loop turns round in two curves of 2.50 m radius"},
        {"a trail on the return loop's side", [](Json& l) { l["trails"][0]["x"] = 1.0; },
         "error: trails[0].x: found 1.00: the trails lie on the side of the main line away from "
         "the return loop, x from 5.30"},
        {"a box line over a trail",
         [](Json& l) {
             // Joining at y 17.0 takes trail 1 past feeder 0 at y 13.4, where its box line starts
             // 1.1 m to the right of the main line.
             l["trails"][1]["join"] = {4.2, 17.0};
             l["feeders"][0]["places"] = 8;
         },
         "error: feeders[0]: box place 0 of line 0 at [5.30, 13.40] is 0.35 m from trails[1] "
         "(\"Tracks/Trail1\"): box lines keep 0.90 m from other tracks"},
        {"box lines beyond the screen",
         [](Json& l) {
             l["return"]["x"] = -40.0;
             l["feeders"][1]["places"] = 8;
         },
         "error: feeders[1]: box place 7 of line 0 at [13.88, 16.00] is drawn at"},
        {"a shown count on an open feeder", [](Json& l) { l["feeders"][0]["shown"] = 2; },
         "error: feeders[0].shown: only a closed feeder hides boxes; an open one shows them all"},
        {"a trail longer than any map", [](Json& l) { l["trails"][0]["length"] = 1e30; },
         "error: trails[0].length: needs a number from 0.1 to 1000, found number 1e+30"},
        {"a return loop beyond every float", [](Json& l) { l["return"]["x"] = -1e300; },
         "error: return.x: needs a number from -1000 to 1000, found number -1e+300"},
        {"lanes closer than any train", [](Json& l) { l["waiting"]["spacing"] = 1e-45; },
         "error: waiting.spacing: needs a number from 0.1 to 1000, found number 1e-45"},
        {"lanes with room beyond any map", [](Json& l) { l["waiting"]["room"] = 1e30; },
         "error: waiting.room: needs a number from 0.1 to 1000, found number 1e+30"},
        {"a junction beyond every float",
         [](Json& l) {
             // 1e300 is a valid double but far above the largest float, so the range has to be
             // tested on the parsed number before it is narrowed.
             l["exit"]["decision"] = {4.2, 1e300};
         },
         "error: exit.decision: needs [x, y] within 1000 m of the origin, found"},
        {"a missing field", [](Json& l) { l.erase("exit"); }, "error: exit: is missing"},
        {"a misspelt field", [](Json& l) { l["waiting"]["Lanes"] = l["waiting"]["lanes"]; },
         "error: waiting.Lanes: unknown field"},
        {"a map named unlike its file", [](Json& l) { l["name"] = "Other"; },
         "error: name: the map is named \"Other\", so it is written to Other.json, not Made.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MadeAssets assets;
        // This text is not a map the tool would produce, so even a partial write or a truncated
        // file shows in the comparison at the end.
        const std::string before = "{\"name\": \"kept\"}";
        std::ofstream(assets.Path("Levels/Maps/Made.json")) << before;
        // Each case starts from a new copy, so edits never pile up and the fault comes from this
        // case alone.
        Json layout = TwoFeederLayout();
        c.edit(layout);

        const MadeAssets::Run run = assets.Make(layout, "Made.json");

        EXPECT_EQ(run.exitCode, 1);
        // The tool prints the path with forward slashes, so the expected text uses the generic
        // form to match on every platform.
        const std::string file = assets.Path("Levels/Layouts/Layout.json").generic_string();
        // Looking for the path, a colon and the line together proves that the fault starts right
        // after the file name. Other faults may be listed as well without failing the case.
        EXPECT_NE(run.err.find(file + ": " + c.line), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("is refused; nothing is written"), std::string::npos) << run.err;
        EXPECT_EQ(assets.Read("Levels/Maps/Made.json"), before);
    }
}

}  // namespace
}  // namespace tools
