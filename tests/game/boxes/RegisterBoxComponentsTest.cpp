// The box template and feeders built from JSON: fields, references, the trigger, refusals.
#include <gtest/gtest.h>

#include "engine/core/TemplateBuilder.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/ui/RegisterUiComponents.h"
#include "tests/game/boxes/FeederWorld.h"

namespace game {
namespace {

using engine::Json;

// Builds boxes and feeders from JSON and checks either the finished objects or the refusal text.
// Map puts together a feeder tree that is valid by default, so each test changes one part and can
// tie the outcome to that change. Build runs it through a TemplateBuilder that shares the
// fixture's scene and component registry. The UI components are registered on top of those
// FeederWorld adds, because the map's Counter child carries a TextLabel.
class RegisterBoxComponentsTest : public FeederWorld {
protected:
    RegisterBoxComponentsTest() { engine::RegisterUiComponents(runtime.Components()); }

    engine::SceneObject* Build(const Json& node, std::string* error) {
        engine::TemplateBuilder builder(Scene(), runtime.Components());
        return builder.Build(node, nullptr, "TestMap", error);
    }

    // A map with one feeder over the track and two lines; `feeder` replaces fields of the
    // feeder component and `trigger` is the feeder object's collider.
    static Json Map(const Json& feeder, const Json& trigger) {
        // The paths start at "Feeder" and not at "TestMap": they are looked up from the root of
        // the built map, as map->Find does in the tests.
        Json component = {{"type", "TrainBoxFeeder"},
                          {"feederType", "ClosedFeederType"},
                          {"openedBoxCount", 1},
                          {"offsetBoxes", {0.5, 0, 0}},
                          {"boxLines",
                           {{{"spawnPoint", "Feeder/Spawn0"}, {"endMovePoint", "Feeder/End0"}},
                            {{"spawnPoint", "Feeder/Spawn1"}, {"endMovePoint", "Feeder/End1"}}}},
                          {"counter", "Feeder/Counter"}};
        // Fields are replaced whole, not merged: a given boxLines list takes the place of both
        // default lines. A key the component does not have, such as "boxLine", is simply added
        // beside the others, which is how the misspelt field gets in.
        component.update(feeder);
        // A null value in `feeder` means the field is to be left out. erase already returns the
        // following element, so the iterator is advanced only when the field stays.
        for (auto it = component.begin(); it != component.end();) {
            it = it->is_null() ? component.erase(it) : std::next(it);
        }
        Json components = Json::array({component});
        // A null trigger leaves the feeder object without any collider.
        if (!trigger.is_null()) {
            components.push_back(trigger);
        }
        const auto point = [](const char* name, double x, double y) {
            return Json{{"name", name}, {"position", {x, y}}};
        };
        return {{"name", "TestMap"},
                {"children",
                 {{{"name", "Feeder"},
                   {"position", {0, 12}},
                   {"components", components},
                   {"children",
                    {point("Spawn0", 10, 0),
                     point("End0", 2, 0),
                     point("Spawn1", 10, 1),
                     point("End1", 2, 1),
                     {{"name", "Counter"}, {"components", {{{"type", "TextLabel"}}}}}}}}}}};
    }
    static Json Trigger() { return {{"type", "Collider"}, {"size", {3, 1}}, {"trigger", true}}; }
};

TEST_F(RegisterBoxComponentsTest, TheBoxTemplateHasACrateAndOutlinedItems) {
    Box& box = boxPool->GetElement();
    ASSERT_NE(box.Crate(), nullptr);
    EXPECT_EQ(box.Crate()->Name(), "Crate");
    // Four bottles, drawn in the lid's picture, and the lid that carries the colour's symbol.
    ASSERT_EQ(box.Items().size(), 5u);
    EXPECT_EQ(box.Items()[4]->Name(), "Lid");
    for (const engine::SceneObject* item : box.Items()) {
        ASSERT_NE(item->GetComponent<engine::MeshRenderer>(), nullptr);
        const auto* outline = item->GetComponent<engine::OutlineEffect>();
        ASSERT_NE(outline, nullptr);
        EXPECT_FALSE(outline->Enabled());
    }
    EXPECT_FLOAT_EQ(box.jumpHeight, 1.5f);
    EXPECT_FLOAT_EQ(box.jumpDuration, 0.5f);
    // The colour has to reach the first and the last item alike, so the lid is checked as well as
    // a bottle. Once outlined, the items are shown without their crate.
    box.Init(red);
    box.EnableOutline();
    EXPECT_EQ(box.Items()[0]->GetComponent<engine::MeshRenderer>()->MaterialAt(0),
              red.ItemMaterial);
    EXPECT_EQ(box.Items()[4]->GetComponent<engine::MeshRenderer>()->MaterialAt(0),
              red.ItemMaterial);
    EXPECT_TRUE(box.Items()[0]->GetComponent<engine::OutlineEffect>()->Enabled());
    EXPECT_FALSE(box.Crate()->ActiveSelf());
}

TEST_F(RegisterBoxComponentsTest, AFeederFromAMapServesATrain) {
    std::string error;
    engine::SceneObject* map = Build(Map(Json::object(), Trigger()), &error);
    ASSERT_NE(map, nullptr) << error;
    TrainBoxFeeder* feeder = map->Find("Feeder")->GetComponent<TrainBoxFeeder>();
    ASSERT_NE(feeder, nullptr);
    EXPECT_EQ(feeder->BoxFeederType, BoxFeederType::ClosedFeederType);
    EXPECT_EQ(feeder->OpenedBoxCount, 1);
    EXPECT_EQ(feeder->OffsetBoxes, (engine::Vec3{0.5f, 0, 0}));
    ASSERT_EQ(feeder->BoxLines().size(), 2u);
    EXPECT_EQ(feeder->BoxLines()[1].SpawnPoint, &map->Find("Feeder/Spawn1")->GetTransform());
    EXPECT_EQ(feeder->BoxLines()[1].EndMovePoint, &map->Find("Feeder/End1")->GetTransform());
    EXPECT_EQ(feeder->Counter(), map->Find("Feeder/Counter")->GetComponent<engine::TextLabel>());

    feeder->Init(Data({{"Red", "Red"}, {"Blue", "Red"}}), *spawner);
    EXPECT_EQ(Keys(*feeder, 0), (std::vector<std::string>{"Red"}));
    EXPECT_EQ(feeder->Counter()->Text(), "2");
    TrainEngine& train = Spawn(track, red, 2);
    ASSERT_TRUE(RunUntil([&] { return train.WagonsNotYetOccupied() == 1; }));
}

TEST_F(RegisterBoxComponentsTest, BadFeedersAndBoxesAreRefusedNamingTheField) {
    const Json line = {{"spawnPoint", "Feeder/Spawn0"}, {"endMovePoint", "Feeder/Nowhere"}};
    const Json item = {{"name", "Item"}};
    const Json badBox = {
        {"name", "Box"},
        {"components", {{{"type", "Box"}, {"crate", "Crate"}, {"items", {"Item"}}}}},
        {"children", {{{"name", "Crate"}}, item}}};
    // The items are emptied so that the missing mesh renderer of badBox cannot be the reason for
    // the refusal; the jump duration is then the one bad field left.
    Json negativeJump = badBox;
    negativeJump["components"][0]["items"] = Json::array();
    negativeJump["components"][0]["jumpDuration"] = -1;
    struct Case {
        const char* name;
        Json node;
        std::vector<std::string> mentions;
    };
    // Each case spoils one thing in an otherwise valid node. The error must name the field, with
    // its index for list entries, and for a path that leads nowhere the path too.
    const std::vector<Case> cases = {
        {"no trigger", Map(Json::object(), nullptr), {"Feeder", "trigger Collider"}},
        {"solid collider only",
         Map(Json::object(), {{"type", "Collider"}, {"size", {3, 1}}}),
         {"trigger Collider"}},
        {"unknown kind", Map({{"feederType", "Closed"}}, Trigger()), {"feederType"}},
        {"negative count", Map({{"openedBoxCount", -2}}, Trigger()), {"openedBoxCount"}},
        {"misspelt field", Map({{"boxLine", Json::array()}}, Trigger()), {"boxLine"}},
        {"point that is no object",
         Map({{"boxLines", {line}}}, Trigger()),
         {"boxLines[0].endMovePoint", "Feeder/Nowhere"}},
        {"line without its spawn point",
         Map({{"boxLines", {{{"endMovePoint", "Feeder/End0"}}}}}, Trigger()),
         {"boxLines[0]", "spawnPoint"}},
        {"counter that is no label",
         Map({{"counter", "Feeder/End0"}}, Trigger()),
         {"counter", "TextLabel"}},
        {"item without a mesh renderer", badBox, {"items[0]", "MeshRenderer"}},
        {"negative jump", negativeJump, {"jumpDuration"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(Build(c.node, &error), nullptr);
        // Every mention must occur somewhere in the error, so the wording around the names can
        // change without breaking the test.
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(error.find(mention), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace game
