// MapMaker: turns a MapLayout into a map template in today's map format, with the objects and
// components a hand-made map carries (tracks, nodes with their markers and switches, feeders with
// their lines, the exit gate, the waiting lanes with the extra place). Every junction is smooth:
// a trail, a lane or the return loop meets the line it joins along that line's heading, through
// arcs of kCurveRadius. A layout whose parts would overlap, whose junctions lie off the main line
// or whose lanes do not fit is refused with the layout field at fault.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Vec2.h"
#include "game/level/LevelFinding.h"
#include "tools/levels/MapLayout.h"

namespace tools {

class MapMaker {
public:
    // The radius of every curve the maker draws: above game::MapRules::kSmallestCurveRadius, so
    // the spline through the drawn points stays clear of the warning.
    static constexpr float kCurveRadius = 2.5f;
    // Centre lines of two tracks keep this far apart away from the junctions where they meet,
    // so two trains side by side do not touch.
    static constexpr float kTrackGap = 1.1f;
    // A box place keeps this far from any track but its feeder's.
    static constexpr float kBoxGap = 0.9f;

    // Something of the made map that must be seen on the screen, with the layout field it
    // comes from.
    struct Sight {
        std::string Field;
        std::string What;
        engine::Vec2 At;
    };
    struct Made {
        engine::Json Map;
        std::vector<Sight> Sights;
    };

    // The map of `layout`; nothing, with every fault among `findings` on `file`.
    static std::optional<Made> Make(const MapLayout& layout, const std::string& file,
                                    game::LevelFindings& findings);

    // Builds the made map as the game does, from a scratch copy beside the assets' prefabs, and
    // frames it as the level scene's WorldCamera frames a 1080 x 1920 screen: every finding the
    // game's map rules have about it, and every sight outside the picture between the top and
    // bottom bars, is an error on `file`.
    static void CheckBuilt(const Made& made, const std::filesystem::path& assetsDir,
                           const std::string& file, game::LevelFindings& findings);
};

}  // namespace tools
