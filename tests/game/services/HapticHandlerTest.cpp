// HapticHandler: within 0.05 s of game time after a vibration, requests of the same or a weaker
// strength are dropped and a stronger one cuts in and restarts the window; nothing vibrates
// while the setting is off.
#include <gtest/gtest.h>

#include <vector>

#include "ServicesTestSupport.h"
#include "engine/audio/HapticFeedback.h"
#include "engine/core/Platform.h"
#include "game/core/ConstantKeys.h"
#include "game/services/HapticHandler.h"

namespace game {
namespace {

using engine::HapticStrength;

class RecordingFeedback final : public engine::HapticFeedback {
public:
    void Impact(HapticStrength strength) override { impacts.push_back(strength); }
    std::vector<HapticStrength> impacts;
};

class Haptic : public ServicesTest {
protected:
    Haptic() { engine::Platform::InstallHaptics(&feedback); }
    ~Haptic() override { engine::Platform::InstallHaptics(nullptr); }

    // Frames of 1/60 s: one frame is inside the window, three frames reach its end.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }

    RecordingFeedback feedback;
    HapticHandler haptic{runner};
};

TEST_F(Haptic, SameOrWeakerIsDroppedAndStrongerCutsIn) {
    haptic.PlayLightHaptic();
    haptic.PlayLightHaptic();
    haptic.PlayMediumHaptic();
    haptic.PlayHeavyHaptic();
    haptic.PlayHeavyHaptic();
    EXPECT_EQ(feedback.impacts,
              (std::vector<HapticStrength>{HapticStrength::Light, HapticStrength::Medium,
                                           HapticStrength::Heavy}));
}

TEST_F(Haptic, WeakerRequestsStayDroppedUntilTheWindowEnds) {
    haptic.PlayMediumHaptic();
    Frames(1);
    haptic.PlayLightHaptic();
    haptic.PlayMediumHaptic();
    EXPECT_EQ(feedback.impacts.size(), 1u);

    Frames(2);
    haptic.PlayLightHaptic();
    EXPECT_EQ(feedback.impacts,
              (std::vector<HapticStrength>{HapticStrength::Medium, HapticStrength::Light}));
}

TEST_F(Haptic, StrongerCutInStartsTheWindowAgain) {
    haptic.PlayLightHaptic();
    Frames(2);
    haptic.PlayMediumHaptic();
    // The light window would have ended here; the medium one has not.
    Frames(1);
    haptic.PlayMediumHaptic();
    EXPECT_EQ(feedback.impacts.size(), 2u);
    Frames(2);
    haptic.PlayMediumHaptic();
    EXPECT_EQ(feedback.impacts.size(), 3u);
}

TEST_F(Haptic, AfterTheWindowEveryStrengthPlaysAgain) {
    haptic.PlayHeavyHaptic();
    Frames(3);
    haptic.PlayMediumHaptic();
    Frames(3);
    haptic.PlayLightHaptic();
    EXPECT_EQ(feedback.impacts,
              (std::vector<HapticStrength>{HapticStrength::Heavy, HapticStrength::Medium,
                                           HapticStrength::Light}));
}

TEST_F(Haptic, WindowRunsOnScaledGameTime) {
    scene.Time().timeScale = 0.5f;
    haptic.PlayHeavyHaptic();
    Frames(3);
    haptic.PlayHeavyHaptic();
    EXPECT_EQ(feedback.impacts.size(), 1u);
    Frames(3);
    haptic.PlayHeavyHaptic();
    EXPECT_EQ(feedback.impacts.size(), 2u);
}

TEST_F(Haptic, SettingOffPlaysNothingAndLeavesNoWindow) {
    haptic.ChangeStatus();
    haptic.PlayLightHaptic();
    haptic.PlayMediumHaptic();
    haptic.PlayHeavyHaptic();
    EXPECT_TRUE(feedback.impacts.empty());
    EXPECT_EQ(scene.Routines().Count(), 0u);

    haptic.ChangeStatus();
    haptic.PlayLightHaptic();
    EXPECT_EQ(feedback.impacts, (std::vector<HapticStrength>{HapticStrength::Light}));
}

TEST_F(Haptic, HandlerGoneBeforeItsWindowEndsStopsTheWindow) {
    {
        HapticHandler shortLived(runner);
        shortLived.PlayHeavyHaptic();
        EXPECT_EQ(scene.Routines().Count(), 1u);
    }
    EXPECT_EQ(scene.Routines().Count(), 0u);
    // A window left running would now write into the destroyed handler.
    Frames(4);
}

}  // namespace
}  // namespace game
