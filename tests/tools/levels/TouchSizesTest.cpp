// How large a level's pieces draw on a phone: the widths read from the game's prefabs, and each
// piece, the map's width and the trains parked side by side measured through the level camera
// on the reference screen and on a tall phone, on maps made from small layouts.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/render/CanvasShape.h"
#include "engine/render/WorldRenderer.h"
#include "game/level/LevelFinding.h"
#include "game/level/TrainListData.h"
#include "game/world/Map.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/HeadlessMap.h"
#include "tools/levels/MapLayout.h"
#include "tools/levels/MapMaker.h"
#include "tools/levels/TouchSizes.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using game::LevelFindings;

// The upright map of a narrow layout: two trails, one feeder, five lanes 1.2 m apart.
Json NarrowLayout() {
    return Json::parse(R"({
        "name": "Made",
        "main": {"x": 4.2},
        "return": {"x": -2.6, "join": [4.2, 2.0]},
        "trails": [
            {"x": 8.2, "length": 12, "join": [4.2, 6.0]},
            {"x": 11.0, "length": 12, "join": [4.2, 11.0]}
        ],
        "feeders": [{"at": 13.4, "lines": 1, "type": "Open", "places": 3}],
        "exit": {"decision": [4.2, 18.0], "x": 10.4},
        "waiting": {"entry": [4.2, 22.0], "lanes": 5}
    })");
}

// As wide as it is tall: the return loop and the exit far out, the lanes 2.6 m apart.
Json WideLayout() {
    return Json::parse(R"({
        "name": "Made",
        "main": {"x": 12},
        "return": {"x": -8, "join": [12, 2.0]},
        "trails": [
            {"x": 17, "length": 8, "join": [12, 6.0]},
            {"x": 20.5, "length": 8, "join": [12, 11.0]}
        ],
        "feeders": [{"at": 13.4, "lines": 1, "type": "Open", "places": 3}],
        "exit": {"decision": [12, 18.0], "x": 30, "length": 6},
        "waiting": {"entry": [12, 22.0], "lanes": 5, "spacing": 2.6, "room": 12}
    })");
}

// A scratch assets folder with the game's scene and prefabs and the map made from `layout`,
// played as a level is.
class MadeMap {
public:
    explicit MadeMap(const Json& layout) {
        for (const char* folder : {"Prefabs", "Palettes", "Scenes", "Art"}) {
            fs::copy(fs::path(RAILBOX_ASSETS_DIR) / folder, folder_.Path() / folder,
                     fs::copy_options::recursive);
        }
        LevelFindings findings;
        const auto read = MapLayout::Read(layout, "Made.json", findings);
        const auto made = read ? MapMaker::Make(*read, "Made.json", findings) : std::nullopt;
        EXPECT_TRUE(made) << (findings.empty() ? "" : findings.front().ToString());
        fs::create_directories(folder_.Path() / "Levels/Maps");
        std::ofstream(folder_.Path() / "Levels/Maps/Made.json") << (made ? made->Map.dump() : "");
        map_ = headless_.PlayedMap("Made", "Level1.json", findings);
        EXPECT_NE(map_, nullptr) << (findings.empty() ? "" : findings.front().ToString());
        std::string error;
        settings_ = HeadlessMap::LevelCameraSettings(store_, &error);
        EXPECT_EQ(error, "");
        sizes_ = headless_.TrainSizes(&error).value_or(game::TrainFit::Sizes{});
    }

    // Every finding on "Level1.json" for trains of `wagons` wagons, one a trail.
    std::vector<std::string> Check(const TouchSizes::Pieces& pieces, int wagons = 2) {
        std::vector<game::TrainListData> trails(2);
        for (game::TrainListData& trail : trails) {
            trail.TrainDatas.resize(2);
            for (game::TrainData& train : trail.TrainDatas) {
                train.CountWagons = wagons;
            }
        }
        LevelFindings findings;
        if (map_) {
            TouchSizes::Check(headless_.GetScene(), *map_, settings_, trails, pieces, sizes_,
                              "Level1.json", findings);
        }
        std::vector<std::string> lines;
        for (const game::LevelFinding& finding : findings) {
            lines.push_back(finding.ToString());
        }
        return lines;
    }

    // Canvas pixels a metre of ground draws at `screen`, as the level camera frames the map.
    float PixelsPerMetre(const TouchSizes::Screen& screen) {
        Check(Fitting());
        const auto camera = engine::WorldRenderer::CameraOf(
            headless_.GetScene(), engine::CanvasShape::For(screen.Window, {1080, 1920}));
        return camera ? camera->PixelsPerUnit() : 0;
    }

    // Pieces every screen draws large enough.
    static TouchSizes::Pieces Fitting() { return {3, 3, 3, 3}; }

private:
    tests::TempFolder folder_{"touch-sizes"};
    engine::ResourceStore store_{folder_.Path()};
    HeadlessMap headless_{store_};
    const game::Map* map_ = nullptr;
    engine::WorldCamera::Settings settings_;
    game::TrainFit::Sizes sizes_;
};

constexpr const TouchSizes::Screen& kReference = TouchSizes::kScreens[0];
constexpr const TouchSizes::Screen& kTall = TouchSizes::kScreens[1];

std::vector<std::string> Saying(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(TouchSizes, MeasuresThePiecesOnTheGamesPrefabs) {
    engine::ResourceStore store{fs::path(RAILBOX_ASSETS_DIR)};
    HeadlessMap headless(store);
    std::string error;
    const auto pieces = headless.PieceSizes(&error);
    ASSERT_TRUE(pieces) << error;
    EXPECT_FLOAT_EQ(pieces->Engine, 0.9f);
    EXPECT_FLOAT_EQ(pieces->Wagon, 0.9f);
    EXPECT_FLOAT_EQ(pieces->Box, 0.8f);
    // The lid's symbol, drawn at 0.62 of the lid's side.
    EXPECT_FLOAT_EQ(pieces->Symbol, 0.62f * 0.62f);
}

TEST(TouchSizes, APrefabWithoutWhatDrawsAPieceIsNamed) {
    tests::TempFolder folder{"touch-prefabs"};
    for (const char* copied : {"Prefabs", "Art"}) {
        fs::copy(fs::path(RAILBOX_ASSETS_DIR) / copied, folder.Path() / copied,
                 fs::copy_options::recursive);
    }
    Json box = Json::parse(std::ifstream(folder.Path() / "Prefabs/Box.json"));
    box["components"][0]["items"] = Json::array();
    std::ofstream(folder.Path() / "Prefabs/Box.json", std::ios::trunc) << box.dump();
    engine::ResourceStore store{folder.Path()};
    HeadlessMap headless(store);
    std::string error;
    EXPECT_FALSE(headless.PieceSizes(&error));
    EXPECT_EQ(error,
              "Prefabs/Engine, Prefabs/FreightWagon and Prefabs/Box: the box has no item with a "
              "shape to carry its colour's symbol");
}

// A piece just under its size on the reference screen is named there, with its pixels and dp;
// the tall phone, whose canvas is taller and whose dp are window pixels, draws it larger.
TEST(TouchSizes, WarnsOfEachPieceUnderItsSizeOnTheScreenItIsUnder) {
    MadeMap map(NarrowLayout());
    const float reference = map.PixelsPerMetre(kReference);
    const float tall = map.PixelsPerMetre(kTall);
    ASSERT_GT(reference, 0);
    // The tall phone fits the same map's height into more canvas.
    ASSERT_GT(tall, reference);
    // Metres that draw `dp` on the reference screen.
    const auto metres = [&](float dp) { return dp * TouchSizes::kPixelsPerDp / reference; };
    struct Case {
        const char* piece;
        TouchSizes::Pieces pieces;
        const char* says;
    };
    const TouchSizes::Pieces fit = MadeMap::Fitting();
    const Case cases[] = {
        {"engine",
         {metres(19.9f), fit.Wagon, fit.Box, fit.Symbol},
         "an engine ({:.2f} m across) draws 59.7 px wide, 19.9 dp; a train, which a finger aims "
         "at, "
         "draws at least 20 dp"},
        {"wagon",
         {fit.Engine, metres(19.9f), fit.Box, fit.Symbol},
         "a wagon ({:.2f} m across) draws 59.7 px wide, 19.9 dp; a train, which a finger aims at, "
         "draws at least 20 dp"},
        {"box",
         {fit.Engine, fit.Wagon, metres(13.9f), fit.Symbol},
         "a box ({:.2f} m across) draws 41.7 px wide, 13.9 dp; a box draws at least 14 dp"},
        {"symbol",
         {fit.Engine, fit.Wagon, fit.Box, metres(7.9f)},
         "the colour's symbol on a box ({:.2f} m across) draws 23.7 px wide, 7.9 dp, with strokes "
         "of 1.90 px; a symbol reads at 8 dp or more with strokes of 2 px or more"},
        // Wide enough, but its lines are too thin to read.
        {"symbol's strokes",
         {fit.Engine, fit.Wagon, fit.Box, metres(8.2f)},
         "the colour's symbol on a box ({:.2f} m across) draws 24.6 px wide, 8.2 dp, with strokes "
         "of 1.97 px; a symbol reads at 8 dp or more with strokes of 2 px or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        const float across =
            std::min({c.pieces.Engine, c.pieces.Wagon, c.pieces.Box, c.pieces.Symbol});
        const std::string line =
            fmt::format(
                "Level1.json: warning: at 1080 x 1920, where the camera shows {:.1f} px a "
                "metre: ",
                reference) +
            fmt::format(fmt::runtime(c.says), across);
        const std::vector<std::string> lines = map.Check(c.pieces);
        EXPECT_EQ(Saying(lines, line).size(), 1u) << line << "\n" << Joined(lines);
        EXPECT_EQ(Saying(lines, "across").size(), 1u) << Joined(lines);
    }
    const std::vector<std::string> fitting = map.Check(fit);
    EXPECT_TRUE(Saying(fitting, "across").empty()) << Joined(fitting);
}

// The map's width is its tracks' on the screen against the play area's; parked trains are
// measured edge to edge, trails' queues and waiting trains alike, at their nearest.
TEST(TouchSizes, MeasuresTheMapsWidthAndTheGapsBetweenParkedTrains) {
    MadeMap narrow(NarrowLayout());
    const std::vector<std::string> upright = narrow.Check({0.9f, 0.9f, 3, 3});
    EXPECT_EQ(Saying(upright,
                     "at 1080 x 1920, where the camera shows 23.6 px a metre: the map "
                     "\"Made\" spans 30 % of the play area's width (321 of 1080 px); a "
                     "map fills at least 80 % of it")
                  .size(),
              1u)
        << Joined(upright);
    EXPECT_EQ(Saying(upright,
                     "at 1170 x 2532, where the camera shows 28.8 px a metre: the map "
                     "\"Made\" spans 36 % of the play area's width (391 of 1080 px)")
                  .size(),
              1u)
        << Joined(upright);
    EXPECT_EQ(Saying(upright, "trains parked on \"Made/Tracks/Lane").size(), 2u) << Joined(upright);

    MadeMap wide(WideLayout());
    const std::vector<std::string> slim = wide.Check({0.5f, 0.5f, 3, 3}, 1);
    EXPECT_TRUE(Saying(slim, "spans").empty()) << Joined(slim);
    EXPECT_TRUE(Saying(slim, "parked").empty()) << Joined(slim);
    // Cars 1.5 m wide leave 1.1 m between lanes 2.6 m apart, and 2 m between the trails.
    const std::vector<std::string> broad = wide.Check({1.5f, 1.5f, 3, 3}, 1);
    EXPECT_EQ(Saying(broad,
                     "trains parked on \"Made/Tracks/Lane0\" and \"Made/Tracks/Lane1\" "
                     "come within 26.0 px, 8.7 dp, of each other (5 pairs of parked trains "
                     "in all are nearer); trains side by side keep 16 dp apart")
                  .size(),
              1u)
        << Joined(broad);
}

}  // namespace
}  // namespace tools
