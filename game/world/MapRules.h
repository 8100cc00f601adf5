// MapRules: the layout rules of a playable map, which the game applies to every map it builds
// and `railbox levels check` reports, so both say the same thing about a map.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/level/LevelFinding.h"
#include "game/level/MapShape.h"

namespace engine {
class SceneObject;
class SplinePath;
}  // namespace engine

namespace game {

class Map;
class WaitingPath;

class MapRules {
public:
    // The file findings about map `mapName` name: the resource store's file of
    // "Levels/Maps/" + name.
    static std::string FileOf(const std::string& mapName);

    // The objects of the map template `mapName` under `parent`, built through the platform's
    // scene manager as every map of the game is, whatever its root carries; nullptr, with the
    // builder's reason on the map's file among `findings`, when it cannot be built.
    static engine::SceneObject* Build(const std::string& mapName, engine::SceneObject* parent,
                                      LevelFindings& findings);

    // The map a level is played on: Build, with the map's name as its TemplateName. A map that
    // cannot be built, whose root has no Map, or that breaks a rule the game cannot play with
    // is refused: nullptr, its objects destroyed.
    // `findings` gets the reason (on the map's file) and the layout warnings; `error`, when
    // given, the first error as "FILE: FIELD: TEXT".
    static game::Map* Instantiate(const std::string& mapName, engine::SceneObject* parent,
                                  LevelFindings& findings, std::string* error = nullptr);

    // The waiting places a level can have on this map: the four it starts with, and the bought
    // one when the map offers it.
    static int PlacesOf(const game::Map& map);

    // What a level's content must fit on this map: its start trails and each feeder's lines.
    static MapShape ShapeOf(const game::Map& map);

    // The lanes of a waiting-path node by place: the path bridge k leads into on the entry (its
    // connection b) or out of on the exit (its connection a); nullptr where that connection does
    // not exist.
    static std::vector<const engine::SplinePath*> LanesOf(const WaitingPath& node);

    // The tightest radius a path may curve with: below it a train's wagons, 1.7 m apart on
    // their couplings, visibly cut the corner and swing out over the ground beside the track.
    static constexpr float kSmallestCurveRadius = 2.0f;

    // The longest path a map may hold, far beyond any screen: longer ones (or ones whose length
    // is no number at all, from points too far apart to measure) cannot be walked in steps.
    static constexpr float kLongestPath = 10'000.0f;

    // Where a path curves tightest: its radius there and the point, sampled along its length.
    struct Curve {
        float Radius = 0;
        engine::Vec3 At;
        int SegmentStart = 0;
    };
    // Nothing for a path that is straight throughout, or longer than kLongestPath.
    static std::optional<Curve> TightestCurveOf(const engine::SplinePath& path);

    // The rules of a built map; each finding names `file` and the object and field at fault.
    // Errors are what the game cannot play at all; warnings are legal layouts that are likely
    // an author's mistake.
    static void Check(const game::Map& map, const std::string& file, LevelFindings& findings);
};

}  // namespace game
