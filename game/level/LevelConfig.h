// LevelConfig: one level's description: its map template, its palette, the content of its box
// feeders and start trails, and its counts. The level file's content is merged in by Init.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/BoxFeederData.h"
#include "game/level/IGetMaterials.h"
#include "game/level/MaterialSo.h"
#include "game/level/RecordJson.h"
#include "game/level/TrainListData.h"

namespace game {

class LevelConfig final : public IGetMaterials {
public:
    // The level file's record: the content of a level without its moving-train limit.
    struct LevelConfigJsonData {
        std::string MapName;
        std::string ColorPaletteName;
        std::vector<BoxFeederData> BoxFeederDatas;
        std::vector<TrainListData> TrainListDatas;
        std::int32_t StartTrailCount = 0;
        std::int32_t BufferCount = 0;
        std::int32_t MoneyCount = 0;

        friend bool operator==(const LevelConfigJsonData&, const LevelConfigJsonData&) = default;
    };

    // The name a configuration takes when it has none of its own.
    static constexpr const char* DefaultName = "LevelConfig";
    // Where map templates live: the map named M is the resource MapsFolderPath + M.
    static constexpr const char* MapsFolderPath = "Levels/Maps/";

    // The asset's own name ("Level12"); the export names its file after it.
    std::string Name;
    // The map template's name; empty when the configuration has none.
    std::string Map;
    // The colour palette; empty when the configuration has none.
    std::optional<game::MaterialSo> MaterialSo;
    // Entry i is the content of the map's feeder i.
    std::vector<BoxFeederData> BoxFeederDatas;
    // Entry i holds the trains of the map's start trail i.
    std::vector<TrainListData> TrainListDatas;
    // Carried in the configuration and the level file; nothing else in the game reads it.
    std::int32_t StartTrailCount = 0;
    // Carried in the configuration and the level file; nothing else in the game reads it.
    std::int32_t BufferCount = 0;
    // The most trains that may move at once; the level file has no such key.
    std::int32_t MaxCountTrain = 0;
    // Coins paid for winning the level.
    std::int32_t MoneyCount = 0;

    // The map template's name; meaningful only when Map is set.
    const std::string& MapName() const { return Map; }
    // The map template's resource path, "Levels/Maps/" + Map; empty when Map is not set.
    std::string MapResourcePath() const;

    // Forwards to the palette; nullptr without a palette.
    const MaterialsData* GetMaterialDataByName(std::string_view name) const override;

    // Takes the level content from the level file's record: the two lists (moved, not copied),
    // StartTrailCount, BufferCount and MoneyCount. Map, MaterialSo and MaxCountTrain stay as
    // they are; the record's MapName and ColorPaletteName are ignored.
    void Init(LevelConfigJsonData data);

    // The level file's record of this configuration, as the export writes it.
    LevelConfigJsonData ToJsonData() const;

    // The authoring export: writes ToJsonData(), indented, to
    // dataFolder/Resources/Levels/Json/<Name>.json (replacing an earlier file, never leaving a
    // half-written one), creating the folders, and logs "LevelConfig saved in: " + the path.
    // Returns the path, or nothing with `error` saying why.
    std::optional<std::filesystem::path> SaveToJson(const std::filesystem::path& dataFolder,
                                                    std::string* error = nullptr) const;
};

RAILBOX_RECORD(LevelConfig::LevelConfigJsonData, MapName, ColorPaletteName, BoxFeederDatas,
               TrainListDatas, StartTrailCount, BufferCount, MoneyCount)

}  // namespace game
