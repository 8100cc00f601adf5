// SdlControllerHaptics: impacts rumble a connected controller (an SDL virtual controller here)
// with rising strength, and do nothing without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/audio/SdlControllerHaptics.h"

namespace engine {
namespace {

// Low and high motor strengths, one pair for each rumble, in call order.
struct RumbleLog {
    std::vector<std::pair<Uint16, Uint16>> rumbles;
};

// SDL calls this in place of real motors; userdata is the RumbleLog given on attaching, and 0
// reports success.
int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<RumbleLog*>(userdata)->rumbles.emplace_back(low, high);
    return 0;
}

// Returns the device index, or a negative value on failure. SDL keeps the log's address, so the
// log must outlive the attached controller.
int AttachVirtualController(RumbleLog& log) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Type, axes and buttons describe a full game controller rather than a plain joystick.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Railbox test controller";
    desc.userdata = &log;
    desc.Rumble = RecordRumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

TEST(SdlControllerHaptics, WithoutAControllerImpactsDoNothing) {
    SdlControllerHaptics haptics;
    ASSERT_FALSE(haptics.HasController());
    haptics.Impact(HapticStrength::Heavy);
    EXPECT_FALSE(haptics.HasController());
}

TEST(SdlControllerHaptics, ImpactsRumbleTheControllerHarderForStrongerStrengths) {
    // Created before the controller is attached, so the test also covers one that is connected
    // later.
    SdlControllerHaptics haptics;
    RumbleLog log;
    const int index = AttachVirtualController(log);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(haptics.HasController());

    haptics.Impact(HapticStrength::Light);
    haptics.Impact(HapticStrength::Medium);
    haptics.Impact(HapticStrength::Heavy);
    ASSERT_EQ(log.rumbles.size(), 3u);
    // Both motors must rise strictly from each strength to the next; equal values fail.
    for (std::size_t i = 1; i < log.rumbles.size(); ++i) {
        EXPECT_GT(log.rumbles[i].first, log.rumbles[i - 1].first);
        EXPECT_GT(log.rumbles[i].second, log.rumbles[i - 1].second);
    }

    // After detaching, the impact must add no fourth entry.
    SDL_JoystickDetachVirtual(index);
    EXPECT_FALSE(haptics.HasController());
    haptics.Impact(HapticStrength::Light);
    EXPECT_EQ(log.rumbles.size(), 3u);
}

}  // namespace
}  // namespace engine
