// DirectoryConstants: resource paths read by the game.
#pragma once

namespace game {

struct DirectoryConstants {
    static constexpr const char* ViewsFolderPath = "Views/";
    static constexpr const char* LevelsConfigsFolderPath = "Levels/Configs/Level";
};

}  // namespace game
