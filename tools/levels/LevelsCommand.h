// LevelsCommand: `railbox levels check` and `railbox levels export`, the authors' tools for the
// level assets (configurations, level files, palettes).
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ResourceStore.h"
#include "game/level/LevelFinding.h"
#include "game/level/MapShape.h"

namespace tools {

// What the level check needs from the map tools. Either may be left empty: without
// ReadMapShape the level files are checked without their map (no surplus warnings, every entry
// counts); without CheckMapFile the files under Levels/Maps are not checked.
struct LevelsMapHooks {
    // The shape of the map template named `mapName` in `assets`, or nothing with the reason
    // among `findings` (a missing or broken map).
    std::function<std::optional<game::MapShape>(const engine::ResourceStore& assets,
                                                std::string_view mapName,
                                                game::LevelFindings& findings)>
        ReadMapShape;
    // Checks one map file (nodes, bridges, ...); `shownName` is the name findings give it.
    std::function<void(const engine::ResourceStore& assets, const std::filesystem::path& file,
                       std::string_view shownName, game::LevelFindings& findings)>
        CheckMapFile;
};

struct LevelsCheckReport {
    game::LevelFindings Findings;
    int FilesChecked = 0;

    bool HasErrors() const { return game::HasErrors(Findings); }
};

// Checks the files named, or with none every configuration, level file, palette and (through
// the hook) map under `assetsDir`. A named folder is checked as an assets folder of its own. A
// named file's kind comes from its folder (Levels/Configs, Levels/Json, Levels/Maps,
// Palettes); any other file named LevelN.json is a level file. A level file is checked against
// level N's configuration; references resolve in the assets folder the file lies in, or in
// `assetsDir` for a file outside one.
LevelsCheckReport CheckLevels(const std::filesystem::path& assetsDir,
                              const std::vector<std::filesystem::path>& paths,
                              const LevelsMapHooks& maps = {});

// `railbox levels check [PATH...]`: one line per finding on `out`, then a summary line.
// Returns 1 when any finding is an error, else 0.
int RunLevelsCheck(const std::filesystem::path& assetsDir, const std::vector<std::string>& paths,
                   std::ostream& out, const LevelsMapHooks& maps = {});

// `railbox levels export N`: loads configuration N (with its palette) from `assetsDir` and
// runs its export into `dataDir`/Resources/Levels/Json/LevelN.json, which logs
// "LevelConfig saved in: " + the path. Returns 0; on a refused configuration or a failed write
// the reason goes to `err` and the result is 1.
int RunLevelsExport(const std::filesystem::path& assetsDir, int levelNumber,
                    const std::filesystem::path& dataDir, std::ostream& err);

// `railbox levels draw N --out FILE.png`: draws the map of level N's configuration. Prints the
// picture's path on `out` and returns 0; a refused configuration or map goes to `err`, 1.
int RunLevelsDraw(const std::filesystem::path& assetsDir, int levelNumber,
                  const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace tools
