/*
 * Reads and writes the level number straight through the preference store, with no copy in memory,
 * so each call sees the latest stored value.
 */
#include "game/core/LevelParameters.h"

#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/ConstantKeys.h"
#include "game/core/ConstantValues.h"

namespace game {
namespace {

constexpr int kFirstLevel = 1;

}  // namespace

int LevelParameters::LevelNumber() {
    return engine::Platform::Preferences().GetInt(ConstantKeys::LevelNumberKey, kFirstLevel);
}

void LevelParameters::SetLevelNumber(int level) {
    engine::Platform::Preferences().SetInt(ConstantKeys::LevelNumberKey, level);
}

void LevelParameters::IncreaseLevelNumber() {
    // With the key absent, LevelNumber gives 1, so the first increase stores 2.
    SetLevelNumber(LevelNumber() + 1);
}

int LevelParameters::LevelNumberAtStart() {
    const int stored = LevelNumber();
    // Both ends are valid: 1 and 30 are returned untouched, without a write.
    if (stored >= kFirstLevel && stored <= ConstantValues::MaxLevel) {
        return stored;
    }
    SetLevelNumber(kFirstLevel);
    return kFirstLevel;
}

}  // namespace game
