// The mouse's state and its button edges, which last the one frame that follows them.
#include "engine/ui/Mouse.h"

#include <gtest/gtest.h>

#include "engine/core/BasicDevice.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Runs a Mouse inside a headless Runtime, because the frame that ends a button edge is a call to
// Runtime::Step. The tests change the mouse through the reference they hold and read it back there
// or through Platform. The runtime takes the store, preferences and device by reference, so those
// members must stay declared before it, and the mouse reference after it.
class MouseTest : public testing::Test {
protected:
    ResourceStore resources{"."};
    MemoryPreferenceStore preferences;
    BasicDevice device{"test"};
    Runtime runtime{resources, preferences, device};
    Mouse& mouse = runtime.GetMouse();
};

TEST_F(MouseTest, AHeadlessRunHasNoMouseUntilOneIsPluggedIn) {
    EXPECT_FALSE(Platform::GetMouse().Present());
    mouse.SetPresent(true);
    mouse.MoveTo({300, 400});
    EXPECT_TRUE(Platform::GetMouse().Present()) << "the runtime's mouse is the platform's";
    EXPECT_EQ(Platform::GetMouse().Position().x, 300);
    EXPECT_EQ(Platform::GetMouse().Position().y, 400);
}

TEST_F(MouseTest, ButtonEdgesLastTheFrameThatFollowsThem) {
    mouse.SetPresent(true);
    mouse.Press();
    EXPECT_TRUE(mouse.WentDown());
    EXPECT_TRUE(mouse.Held());
    // The step ends the down edge but leaves the button held.
    runtime.Step();
    EXPECT_FALSE(mouse.WentDown());
    EXPECT_TRUE(mouse.Held());
    mouse.Release();
    EXPECT_TRUE(mouse.WentUp());
    EXPECT_FALSE(mouse.Held());
    runtime.Step();
    EXPECT_FALSE(mouse.WentUp());
    mouse.Release();
    EXPECT_FALSE(mouse.WentUp()) << "a release without a press is no edge";
}

// Without the second edge, a release lost outside the window would make the next press go unseen.
TEST_F(MouseTest, APressWhoseReleaseWasMissedIsANewPress) {
    mouse.Press();
    runtime.Step();
    mouse.Press();
    EXPECT_TRUE(mouse.WentDown());
}

// Losing the device while the button is held counts as a release, up edge included.
TEST_F(MouseTest, UnpluggingLetsGoOfTheButton) {
    mouse.SetPresent(true);
    mouse.Press();
    runtime.Step();
    mouse.SetPresent(false);
    EXPECT_FALSE(mouse.Held());
    EXPECT_TRUE(mouse.WentUp());
}

// Apply takes the event's own position, while Release carries none and leaves the mouse where
// MoveTo put it.
TEST(MouseAlone, PressesAndReleasesHappenWhereTheMouseIs) {
    Mouse mouse;
    mouse.Apply({PointerEvent::Kind::Down, {10, 20}});
    EXPECT_EQ(mouse.Position().x, 10);
    mouse.MoveTo({30, 40});
    mouse.Release();
    EXPECT_EQ(mouse.Position().x, 30);
    EXPECT_EQ(mouse.Position().y, 40);
}

}  // namespace
}  // namespace engine
