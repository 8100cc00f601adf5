// The game's component registry builds what its data names: maps with tracks and colliders,
// and templates with tween players.
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/maps/MapLoader.h"
#include "engine/tracks/SplinePath.h"
#include "tarnivo/TweenPlayer.h"
#include "tests/support/GameFixture.h"

namespace game {
namespace {

using GameComponents = GameFixture;

// Loads a map through the registry the fixture filled; the loader's error text is printed if a
// component in the data cannot be built.
TEST_F(GameComponents, BuildTheTestMap) {
    engine::MapLoader loader(runtime.GetScene(), resources, runtime.Components());
    std::string error;
    engine::SceneObject* map = loader.Load("TestLoop", nullptr, &error);
    ASSERT_NE(map, nullptr) << error;
    std::vector<engine::SplinePath*> paths;
    map->GetComponentsInChildren(paths);
    // Counts the paths anywhere under the map's root, so a track lost in building shows as a
    // smaller number.
    EXPECT_EQ(paths.size(), 2u);
}

TEST_F(GameComponents, BuildATemplateWithATweenPlayerAndRefuseABadEase) {
    engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
    // Makes the same template each time but for easeType, so when 27 builds and 40 does not, the
    // ease alone accounts for it.
    auto player = [](int ease) {
        return engine::Json::parse(R"({"name": "Box", "components": [{"type": "TweenPlayer",
            "autoplayMode": 2, "animationSteps": [{"kind": "TweenTransformScale",
            "duration": 0.2, "easeType": )" +
                                   std::to_string(ease) + "}]}]}");
    };
    std::string error;
    engine::SceneObject* box = builder.Build(player(27), nullptr, "Prefabs/Box", &error);
    ASSERT_NE(box, nullptr) << error;
    // The template lists one animation step, and the player must hold exactly that one.
    EXPECT_EQ(box->GetComponent<tarnivo::TweenPlayer>()->AnimationCount(), 1);
    EXPECT_EQ(builder.Build(player(40), nullptr, "Prefabs/Box", &error), nullptr);
    // The name handed to Build has to come back in the error beside the field, so that a bad value
    // can be traced to its file.
    EXPECT_NE(error.find("Prefabs/Box"), std::string::npos) << error;
    EXPECT_NE(error.find("easeType"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
