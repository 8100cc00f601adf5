// LevelsCommand: `railbox levels check`, `export`, `draw` and `make-map`, the authors' tools for
// the level assets (configurations, level files, palettes, maps and their layouts).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/level/LevelFinding.h"

namespace tools {

struct LevelsCheckReport {
    game::LevelFindings Findings;
    int FilesChecked = 0;

    bool HasErrors() const { return game::HasErrors(Findings); }
};

// Checks the files named, or with none every configuration, level file, palette and map under
// `assetsDir`. A named folder is checked as an assets folder of its own. A named file's kind
// comes from its folder (Levels/Configs, Levels/Json, Levels/Maps, Palettes); any other file
// named LevelN.json is a level file. A level file is checked against level N's configuration
// and the shape of the map it names; a map is built and checked as the game builds it when a
// level starts (game::MapRules). References resolve in the assets folder the file lies in, or
// in `assetsDir` for a file outside one.
LevelsCheckReport CheckLevels(const std::filesystem::path& assetsDir,
                              const std::vector<std::filesystem::path>& paths);

// `railbox levels check [PATH...]`: one line per finding on `out`, then a summary line.
// Returns 1 when any finding is an error, else 0.
int RunLevelsCheck(const std::filesystem::path& assetsDir, const std::vector<std::string>& paths,
                   std::ostream& out);

// `railbox levels export N`: loads configuration N (with its palette) from `assetsDir` and
// runs its export into `dataDir`/Resources/Levels/Json/LevelN.json, which logs
// "LevelConfig saved in: " + the path. Returns 0; on a refused configuration or a failed write
// the reason goes to `err` and the result is 1.
int RunLevelsExport(const std::filesystem::path& assetsDir, int levelNumber,
                    const std::filesystem::path& dataDir, std::ostream& err);

// `railbox levels draw N --out FILE.png`: draws the map of level N's configuration with the
// level's boxes in its feeders (MapPicture). Prints the picture's path on `out` and returns 0;
// a refused configuration or map goes to `err`, 1. When the level file is refused, the boxes
// come from the configuration's defaults and `err` says so.
int RunLevelsDraw(const std::filesystem::path& assetsDir, int levelNumber,
                  const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// `railbox levels make-map LAYOUT.json --out FILE.json`: makes the map template of a layout
// (MapMaker), checks it as `levels check` would and frames it as the level scene's camera does,
// with the scene from `assetsDir`. Writes it to `file`, whose name must be the layout's, prints
// its path on `out` and returns 0; a refused layout writes nothing, its findings go to `err`, 1.
int RunLevelsMakeMap(const std::filesystem::path& assetsDir, const std::filesystem::path& layout,
                     const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace tools
