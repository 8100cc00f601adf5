// The tap rules as the harness taps through them, as a player's finger does: a screen point,
// the level's camera, the pick, then the wagon starter or the engine found there.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tracks/PathFollower.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainEngine.h"
#include "tools/harness/GameHarness.h"

namespace game {
namespace {

// Turns an object's world position into a screen point through the level's camera, taps there, and
// reads the harness's recorded events to see what the tap set off. One run covers both outcomes: a
// tap near the screen's corner must leave the train standing, then a tap on its last wagon must
// ask for that train.
class TapRulesTest : public ::testing::Test {
protected:
    engine::Vec2 ScreenPointOf(const engine::SceneObject& object) {
        const std::optional<engine::Camera> camera = engine::WorldRenderer::CameraOf(
            harness.Scene(), engine::Platform::GetDevice().ScreenSize());
        // ASSERT macros cannot be used in a function that returns a value, so a missing camera is
        // noted here and the origin is returned.
        EXPECT_TRUE(camera.has_value());
        return camera ? camera->WorldToScreen(object.GetTransform().Position()) : engine::Vec2{};
    }

    GameHarness harness{RAILBOX_ASSETS_DIR};
};

TEST_F(TapRulesTest, ATapOnBareGroundStartsNothingAndATapOnAWagonStartsItsTrain) {
    ASSERT_TRUE(harness.Enter(1));
    TrainEngine* train = nullptr;
    // The train is fetched again at each check, as it may be null at first.
    ASSERT_TRUE(harness.RunUntil([&] {
        train = harness.Train(0, 0);
        return train && harness.IsTappable(*train);
    }));
    ASSERT_FALSE(train->Wagons().empty());

    harness.TapAt({1, 1});
    harness.Run(0.2f);
    EXPECT_EQ(harness.Count(HarnessEvent::Kind::MoveRequest), 0);
    EXPECT_FALSE(train->Follower()->Follow());

    harness.TapAt(ScreenPointOf(train->Wagons().back()->Object()));
    // Exactly one request must exist before the search below, whose result is dereferenced without
    // a check against end().
    ASSERT_EQ(harness.Count(HarnessEvent::Kind::MoveRequest), 1);
    const auto request = std::find_if(
        harness.Events().begin(), harness.Events().end(),
        [](const HarnessEvent& e) { return e.What == HarnessEvent::Kind::MoveRequest; });
    EXPECT_EQ(request->Train, train) << "the wagon's starter asked for its train";
}

}  // namespace
}  // namespace game
