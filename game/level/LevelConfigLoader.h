// LevelConfigLoader: loads level N for play: its configuration asset, the palette that names,
// and its level file, merged with Init. A level whose files are missing or malformed, that
// names a colour its palette lacks, or that has a train without wagons is refused with one
// message naming the level, the file and the field; the loader only reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ResourceStore.h"
#include "game/level/LevelConfig.h"
#include "game/level/LevelFinding.h"
#include "game/level/MapShape.h"
#include "game/level/MaterialSo.h"

namespace game {

class LevelConfigLoader {
public:
    // Where the level file of level N lives: this path followed by N.
    static constexpr const char* LevelsJsonFolderPath = "Levels/Json/Level";
    static constexpr const char* PalettesFolderPath = "Palettes/";

    struct Result {
        // The merged configuration; nothing when the level is refused.
        std::optional<LevelConfig> Config;
        // "Level 2 cannot be played: Levels/Json/Level2.json: TrainListDatas[0]...: ...";
        // empty when the level loaded.
        std::string Refusal;
        // Every finding, warnings included, in the order found.
        LevelFindings Findings;

        explicit operator bool() const { return Config.has_value(); }
    };

    // `resources` must outlive the loader.
    explicit LevelConfigLoader(const engine::ResourceStore& resources) : resources_(resources) {}

    // "Levels/Configs/Level" + N, "Levels/Json/Level" + N, "Palettes/" + name.
    static std::string ConfigPath(int levelNumber);
    static std::string LevelFilePath(int levelNumber);
    static std::string PalettePath(std::string_view paletteName);

    // Level N ready for play. With the map's shape, content beyond the map's trails, feeders
    // or lines is reported as a warning and left out of the box and wagon counts.
    Result Load(int levelNumber, const MapShape* mapShape = nullptr) const;

    // Configuration N with its palette, without the level file.
    std::optional<LevelConfig> LoadConfig(int levelNumber, LevelFindings& findings) const;
    std::optional<MaterialSo> LoadPalette(std::string_view paletteName,
                                          LevelFindings& findings) const;

    // The same readings from a text instead of the store, with findings on `file`; the other
    // files of the level still come from the store. They give what Load, LoadConfig and
    // LoadPalette give when the text is the stored file's and `file` its name.
    Result LoadWithLevelText(int levelNumber, std::string_view levelText, std::string_view file,
                             const MapShape* mapShape = nullptr) const;
    Result LoadWithConfigText(int levelNumber, std::string_view configText, std::string_view file,
                              const MapShape* mapShape = nullptr) const;
    std::optional<LevelConfig> ReadConfigText(int levelNumber, std::string_view text,
                                              std::string_view file, LevelFindings& findings) const;
    static std::optional<MaterialSo> ReadPaletteText(std::string_view paletteName,
                                                     std::string_view text, std::string_view file,
                                                     LevelFindings& findings);

private:
    // Level N's level file from the store.
    std::optional<LevelConfig::LevelConfigJsonData> LoadLevelFile(int levelNumber,
                                                                  LevelFindings& findings) const;
    static std::optional<LevelConfig::LevelConfigJsonData> ReadLevelText(std::string_view text,
                                                                         std::string_view file,
                                                                         LevelFindings& findings);
    // The configuration and the level file merged, or the refusal naming the first error.
    static Result Merged(int levelNumber, std::optional<LevelConfig> config,
                         std::optional<LevelConfig::LevelConfigJsonData> data,
                         std::string_view levelFile, const MapShape* mapShape,
                         LevelFindings findings);
    // The resource's text; nothing, with one finding on `file`, when it is missing or unreadable.
    std::optional<std::string> LoadText(const std::string& resourcePath, const std::string& file,
                                        LevelFindings& findings) const;
    const engine::ResourceStore& resources_;
};

}  // namespace game
