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

    // The stored number as a game starts. A number outside 1 to the last level names no level
    // and is stored as 1 first, the step Next takes: one past the last level is left when the
    // game closed on the last level's win, others only by a damaged or hand-edited store.
    static int LevelNumberAtStart();
};

}  // namespace game
