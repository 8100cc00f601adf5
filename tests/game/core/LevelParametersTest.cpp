// The level number in the preference store.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Platform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/core/LevelParameters.h"

namespace game {
namespace {

// Checks reading, writing and repairing the level number kept under one preference key.
// LevelParameters is called statically and finds its store through the platform, so a fresh
// in-memory store is installed before each test and taken out after it. Plain writes and increases
// accept numbers past 30, while the read at start turns them into 1.
class Level : public ::testing::Test {
protected:
    engine::MemoryPreferenceStore store;
    void SetUp() override { engine::Platform::InstallPreferences(&store); }
    void TearDown() override { engine::Platform::InstallPreferences(nullptr); }
};

TEST_F(Level, FreshInstallReadsOneWithoutCreatingTheKey) {
    EXPECT_EQ(LevelParameters::LevelNumber(), 1);
    // Reading falls back to 1 without writing; the key appears only with the first set.
    EXPECT_FALSE(store.HasKey("actual_level_number"));
    LevelParameters::SetLevelNumber(4);
    EXPECT_EQ(store.GetInt("actual_level_number"), 4);
}

TEST_F(Level, NoUpperBoundHere) {
    LevelParameters::SetLevelNumber(30);
    LevelParameters::IncreaseLevelNumber();
    EXPECT_EQ(LevelParameters::LevelNumber(), 31);
    LevelParameters::SetLevelNumber(31);
    EXPECT_EQ(store.GetInt("actual_level_number"), 31);
}

TEST_F(Level, AtStartANumberThatNamesNoLevelIsStoredAsOne) {
    struct Case {
        int stored;
        int read;
    };
    for (const Case c :
         {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{30, 30}, Case{31, 1},
          Case{std::numeric_limits<int>::max(), 1}, Case{std::numeric_limits<int>::min(), 1}}) {
        LevelParameters::SetLevelNumber(c.stored);
        EXPECT_EQ(LevelParameters::LevelNumberAtStart(), c.read) << "stored " << c.stored;
        // The correction is written back: with 31 stored, the call returns 1 and the key then
        // holds 1. The cases 1 and 30 are kept, and 0 and 31 just beyond them are not.
        EXPECT_EQ(store.GetInt("actual_level_number"), c.read) << "stored " << c.stored;
    }
}

}  // namespace
}  // namespace game
