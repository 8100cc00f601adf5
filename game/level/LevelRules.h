// LevelRules: what a level's content must keep to be played and won, written once and applied
// where the level assets are read (LevelAssetReader, and so `railbox levels check`) and again
// where a level starts (EntryPoint), so both say the same thing. Every finding names the file
// and the field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/level/BoxFeederData.h"
#include "game/level/LevelConfig.h"
#include "game/level/LevelFinding.h"
#include "game/level/MapShape.h"
#include "game/level/MaterialSo.h"
#include "game/level/TrainListData.h"

namespace game {

class LevelRules {
public:
    // The largest counts a level plausibly has; above them a count is warned of (docs/levels.md).
    // The editor's ranges end here, and no shipped level goes beyond them.
    static constexpr int kMostMovingTrains = 10;
    static constexpr int kMostStartTrails = 10;
    // The waiting path has four places and a fifth bought with a video.
    static constexpr int kMostWaitingPlaces = 5;
    static constexpr int kMostCoins = 200;

    // The files a level's findings name at play: "Levels/Configs/<Name>.json" and
    // "Levels/Json/<Name>.json".
    static std::string ConfigFileOf(const LevelConfig& config);
    static std::string LevelFileOf(const LevelConfig& config);

    // The rules of a configuration with its level file merged in: it has a palette (an error on
    // `configFile`'s "MaterialSo"), and its content keeps CheckContent (on `levelFile`).
    static void Check(const LevelConfig& config, const MapShape* mapShape,
                      std::string_view levelFile, std::string_view configFile,
                      LevelFindings& findings);

    // A configuration's limit of moving trains: below 1 no train could ever start (an error),
    // above kMostMovingTrains it is implausible (a warning). Both on `configFile`.
    static void CheckLimit(int maxCountTrain, std::string_view configFile, LevelFindings& findings);

    // A level's three counts: a negative MoneyCount is an error; a negative StartTrailCount or
    // BufferCount, which only inform, and any count above its plausible most are warnings.
    static void CheckCounts(int startTrailCount, int bufferCount, int moneyCount,
                            std::string_view file, LevelFindings& findings);

    // The rules of a level's content: every colour key is in the palette, every train has at
    // least one wagon, and each colour (entries of equal colour value count as one) has at least
    // as many boxes as its trains have wagons. With the map's shape, entries beyond its trails,
    // feeders or lines are warnings and do not count, since the game ignores them.
    // `feedersKey` names the feeders' field in `file`.
    static void CheckContent(const std::vector<BoxFeederData>& feeders,
                             const std::vector<TrainListData>& trails, const MaterialSo& palette,
                             const MapShape* mapShape, std::string_view file,
                             LevelFindings& findings,
                             std::string_view feedersKey = "BoxFeederDatas");
};

}  // namespace game
