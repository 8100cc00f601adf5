// SceneNameConstants: the names of the game's scenes.
#pragma once

namespace game {

struct SceneNameConstants {
    static constexpr const char* CoreScene = "CoreScene";
    static constexpr const char* LevelScene = "TestCoreScene";
};

}  // namespace game
