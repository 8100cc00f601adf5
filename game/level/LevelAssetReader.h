// LevelAssetReader: reads the three kinds of level asset (configuration, level file, palette)
// from JSON with the engine's FieldReader, collecting every fault and going on, and holds a
// merged level to LevelRules. Every fault becomes a LevelFinding naming the file and the field,
// so the game's refusal of a level and the authors' check say the same thing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/ReadLimits.h"
#include "game/level/BoxFeederData.h"
#include "game/level/LevelConfig.h"
#include "game/level/LevelFinding.h"
#include "game/level/MapShape.h"
#include "game/level/MaterialSo.h"
#include "game/level/TrainListData.h"

namespace game {

class LevelAssetReader {
public:
    // The key under which older configurations keep BoxFeederDatas.
    static constexpr const char* OlderFeedersKey = "BoxConveqorDatas";

    // The JSON of a text; nothing, with one error on `file`, when it does not parse.
    static std::optional<engine::Json> ParseText(std::string_view text, std::string_view file,
                                                 LevelFindings& findings);
    // The same for a file on disk; a missing, unreadable or oversized file, or one that is not
    // a regular file, is one error.
    static std::optional<engine::Json> ParseFile(
        const std::filesystem::path& path, std::string_view file, LevelFindings& findings,
        const engine::FileCap& cap = engine::ReadLimits::kLevel);

    // A level file: its keys are required but for the informational "MapName" and
    // "StartTrailCount", whose absence is at most a warning; its counts keep
    // LevelRules::CheckCounts. Nothing when it has an error.
    static std::optional<LevelConfig::LevelConfigJsonData> ReadLevelFile(const engine::Json& json,
                                                                         std::string_view file,
                                                                         LevelFindings& findings);

    // A configuration asset named `name`: "Map", "MaterialSo" and "MaxCountTrain" are
    // required, the content fields are optional defaults ("BoxConveqorDatas" is read for
    // "BoxFeederDatas"); the limit keeps LevelRules::CheckLimit. The palette is not loaded; its
    // name is put in `paletteName`.
    static std::optional<LevelConfig> ReadConfig(const engine::Json& json, std::string name,
                                                 std::string_view file, std::string& paletteName,
                                                 LevelFindings& findings);

    // A palette asset named `name`.
    static std::optional<MaterialSo> ReadPalette(const engine::Json& json, std::string name,
                                                 std::string_view file, LevelFindings& findings);

    // Merges a level file's record into its configuration (Init) and holds it to LevelRules;
    // nothing when that adds an error. A map or palette name in the file that differs from the
    // configuration's is a warning: the configuration's are used.
    static std::optional<LevelConfig> Merge(LevelConfig config,
                                            LevelConfig::LevelConfigJsonData data,
                                            const MapShape* mapShape, std::string_view levelFile,
                                            LevelFindings& findings);

    // True for a name that stays inside its folder as a resource: no folder parts, no "." or
    // "..", not empty.
    static bool IsPlainName(std::string_view name);
};

}  // namespace game
