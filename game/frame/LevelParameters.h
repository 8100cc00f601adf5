// LevelParameters: the current level number, kept in the preference store.
#pragma once

namespace game {

class LevelParameters {
public:
    // Stored under "actual_level_number"; 1 while the key is absent. Reading never creates it.
    static int LevelNumber();
    static void SetLevelNumber(int level);
    // No upper bound here: the win state wraps past the last level.
    static void IncreaseLevelNumber();
};

}  // namespace game
