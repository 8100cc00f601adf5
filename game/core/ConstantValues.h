// ConstantValues: the game's tuning numbers.
#pragma once

namespace game {

struct ConstantValues {
    static constexpr float SpawnTimeTrain = 0.3f;
    static constexpr float SpawnTimeTrainForSpawn = 0.5f;
    static constexpr int CountTrainsInLine = 2;
    static constexpr float StartPercent = 0.01f;
    // Inclusive: LevelParameters::LevelNumberAtStart accepts a stored 30 as it is, while a stored
    // 31 is replaced by 1. Raising it makes higher stored numbers valid at start, so those levels
    // must exist.
    static constexpr int MaxLevel = 30;
    static constexpr float OffsetFirstWagon = 2.0f;
    static constexpr float OffsetWagon = 1.7f;
    static constexpr int PerLevelUsageLimit = 3;
    static constexpr int DefaultCountBusters = 3;
    static constexpr int AddMaxCount = 3;
    static constexpr int LevelUnlockBusterVip = 3;
    static constexpr int LevelUnlockBusterAddMax = 5;
};

}  // namespace game
