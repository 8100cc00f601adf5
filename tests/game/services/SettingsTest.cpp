// The sound and vibration settings: stored under their keys as 1 or 0, on when absent, off for
// any other stored value; a change is stored at once and told to the listeners.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ServicesTestSupport.h"
#include "game/core/ConstantKeys.h"
#include "game/services/HapticHandler.h"
#include "game/services/SoundHandler.h"

namespace game {
namespace {

// Runs each check on both settings through the shared ISettings interface by looping over one
// table, so a further setting needs just another row.
class Settings : public ServicesTest {
protected:
    struct Kind {
        const char* name;
        const char* key;
        // Builds a new handler for each call. The runner is passed to both rows because
        // HapticHandler needs one, and the sound row ignores it.
        std::function<std::unique_ptr<ISettings>(IRoutineRunner&)> make;
    };

    const std::vector<Kind> kinds{
        {"sound", ConstantKeys::SoundStatusKey,
         [](IRoutineRunner&) { return std::make_unique<SoundHandler>(); }},
        {"haptic", ConstantKeys::HapticStatusKey,
         [](IRoutineRunner& r) { return std::make_unique<HapticHandler>(r); }},
    };
};

TEST_F(Settings, FirstRunHasBothOnWithoutStoringAnything) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_TRUE(kind.make(runner)->IsActive());
        // Checked after the read, so an IsActive that stored its own default would be caught here.
        EXPECT_FALSE(prefs.HasKey(kind.key));
    }
}

TEST_F(Settings, OnlyAStoredOneReadsAsOn) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto setting = kind.make(runner);
        // One handler sees all four values, so it must read the store on each call instead of
        // keeping what it found when built. 2 and -1 rule out a test for nonzero.
        for (const int stored : {1, 0, 2, -1}) {
            prefs.SetInt(kind.key, stored);
            EXPECT_EQ(setting->IsActive(), stored == 1) << stored;
        }
    }
}

TEST_F(Settings, ChangeStatusStoresOneOrZeroAndTellsTheNewValue) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto setting = kind.make(runner);
        std::vector<bool> told;
        setting->ONStatusChanged.Subscribe([&told](bool status) { told.push_back(status); });

        setting->ChangeStatus();
        EXPECT_FALSE(setting->IsActive());
        // The fallback -5 is neither state, so a missing key cannot pass for a stored 0.
        EXPECT_EQ(prefs.GetInt(kind.key, -5), 0);
        setting->ChangeStatus();
        EXPECT_TRUE(setting->IsActive());
        EXPECT_EQ(prefs.GetInt(kind.key, -5), 1);

        // A stored 2 is off, so the change turns it on and stores 1.
        prefs.SetInt(kind.key, 2);
        setting->ChangeStatus();
        EXPECT_EQ(prefs.GetInt(kind.key, -5), 1);
        EXPECT_EQ(told, (std::vector<bool>{false, true, true}));
    }
}

TEST_F(Settings, TheTwoSettingsAreIndependent) {
    SoundHandler sound;
    HapticHandler haptic(runner);
    sound.ChangeStatus();
    EXPECT_FALSE(sound.IsActive());
    EXPECT_TRUE(haptic.IsActive());
    // Haptic has been read by now but not changed, so its key must still be absent.
    EXPECT_FALSE(prefs.HasKey(ConstantKeys::HapticStatusKey));
}

}  // namespace
}  // namespace game
