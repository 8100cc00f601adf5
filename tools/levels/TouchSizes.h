// TouchSizes: how large a level's pieces draw on a phone, measured through the level scene's
// camera as it frames the map: engines and wagons a finger can aim at, boxes and the colour's
// symbol a player can read, trains parked side by side far enough apart to tell which one a tap
// meant, and a map that fills the play area's width.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/fx/WorldCamera.h"
#include "game/level/LevelFinding.h"
#include "game/level/TrainListData.h"
#include "game/world/TrainFit.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class Map;
}

namespace tools {

class TouchSizes {
public:
    // A phone's screen: its window in pixels, at three pixels a dp.
    struct Screen {
        const char* Name = "";
        engine::Vec2 Window;
    };
    // The reference screen, and a tall phone, whose canvas is taller than the reference's.
    static constexpr Screen kScreens[] = {{"1080 x 1920", {1080, 1920}},
                                          {"1170 x 2532", {1170, 2532}}};
    static constexpr float kPixelsPerDp = 3;

    static constexpr float kLeastCarDp = 20;
    static constexpr float kLeastBoxDp = 14;
    static constexpr float kLeastSymbolDp = 8;
    static constexpr float kLeastStrokePixels = 2;
    static constexpr float kLeastParkedGapDp = 16;
    static constexpr float kLeastMapShare = 0.8f;
    // The drawn symbol's lines are this share of its shape (the world renderer's patterns).
    static constexpr float kSymbolStrokeShare = 0.08f;

    // Metres across, as the prefabs draw them.
    struct Pieces {
        float Engine = 0;
        float Wagon = 0;
        float Box = 0;
        // The shapes that carry a box's colour and its symbol.
        float Symbol = 0;
    };

    // The pieces' widths read from what draws them: the widest body shape of the engine and of
    // the wagon, the box's crate and the smallest of its items, whose symbol the art draws at
    // `symbolShare` of its shorter side; nothing, with the reason in `error`, when a prefab
    // lacks one.
    static std::optional<Pieces> Measure(const engine::SceneObject& engine,
                                         const engine::SceneObject& wagon,
                                         const engine::SceneObject& box, float symbolShare,
                                         std::string* error);

    // Warnings on `levelFile`, one a piece and screen, where a piece of the level on `map` (the
    // only map in `scene`) draws under its size through the camera `settings` frame. `scene`
    // gets a WorldCamera object of its own.
    static void Check(engine::Scene& scene, const game::Map& map,
                      const engine::WorldCamera::Settings& settings,
                      const std::vector<game::TrainListData>& trails, const Pieces& pieces,
                      const game::TrainFit::Sizes& sizes, const std::string& levelFile,
                      game::LevelFindings& findings);
};

}  // namespace tools
