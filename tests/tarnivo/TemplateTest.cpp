// Tests of players authored in templates: steps and targets by path, authored listeners with
// built-in and game operations, the kind table, and the messages for bad JSON.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tarnivo/StepKinds.h"
#include "tarnivo/TweenCanvasGroupAlpha.h"
#include "tarnivo/TweenPlayer.h"
#include "tarnivo/TweenTransformProperty.h"
#include "tarnivo/animation/TweenBehaviourEnabled.h"
#include "tests/tarnivo/TarnivoFixture.h"

namespace tarnivo {
namespace {

// Builds whole object trees from JSON text and checks both the running result and the exact error
// messages. Wagon supplies a fixed tree into which each test inserts its steps and further player
// fields; the fixture's Build turns it into objects or an error. A custom "Record" operation,
// registered before any build, writes to the shared calls list, which shows which authored
// listeners ran and in what order.
class TemplateTest : public TarnivoFixture {
protected:
    std::vector<std::string> calls;

    TemplateTest() {
        // The outer function checks the argument and returns the call to make later; the inner one
        // runs when the event is raised. The text is captured by value because the JSON argument
        // is only a reference handed to the outer function.
        operations.Register("Record", [this](engine::SceneObject&, const engine::Json& argument) {
            if (!argument.is_string()) {
                throw engine::TemplateError("the argument of \"Record\" is not a string");
            }
            const std::string text = argument.get<std::string>();
            return AuthoredOperations::Call([this, text](engine::SceneObject& target) {
                calls.push_back(text + ":" + target.Name());
            });
        });
    }

    // A wagon whose player moves its body, fades its lid and then closes its door.
    static std::string Wagon(const std::string& steps, const std::string& extra = "") {
        // The extra text lands directly behind the steps array, so it has to begin with a comma.
        // An "autoplayMode" given there repeats this key and wins over the 0, which one of the bad
        // cases relies on.
        return R"({"name": "Wagon", "components": [{"type": "TweenPlayer", "autoplayMode": 0,
            "animationSteps": [)" +
               steps + R"(])" + extra + R"(}],
            "children": [
              {"name": "Body", "components": [{"type": "Image"}],
               "children": [{"name": "Lid", "components": [{"type": "CanvasGroup"}]}]},
              {"name": "Door"}]})";
    }
};

// The move and the joined fade run together from 0 to 0.5 s, and the flag step follows from 0.5 to
// 0.75 s. One second of frames therefore reaches the finished event, whose two authored listeners
// close the door and record "done".
TEST_F(TemplateTest, BuildsAPlayerWhoseStepsReachTheirTargetsByPath) {
    const std::string steps = R"(
        {"kind": "TweenTransformPosition", "target": "Body", "to": [4, 0, 0], "duration": 0.5,
         "easeType": 1},
        {"kind": "TweenCanvasGroupAlpha", "target": "Body/Lid", "from": 1, "to": 0,
         "duration": 0.5, "sequenceType": 1},
        {"kind": "Animation.TweenBehaviourEnabled", "target": "Body", "component": "Image",
         "from": true, "to": false, "directionBool": 1, "duration": 0.25})";
    const std::string events = R"(, "onFinishedEvent": [
        {"target": "Door", "operation": "SetActive", "argument": false},
        {"target": "Body", "operation": "Record", "argument": "done"}])";
    std::string error;
    engine::SceneObject* wagon = Build(Wagon(steps, events), &error);
    ASSERT_NE(wagon, nullptr) << error;
    auto* player = wagon->GetComponent<TweenPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->AnimationCount(), 3);
    EXPECT_EQ(player->AnimationSteps()[1]->Sequence, SequenceType::Join);
    EXPECT_TRUE(player->IsPlaying());  // autoplay on creation, once the whole tree exists
    // Belongs to the automatic play and must vanish with the Play call below, before it ever runs.
    player->OnFinishedEvent().AddListener([this] { calls.push_back("run-time"); });
    // A play's own listeners are dropped by the next play; authored ones stay.
    player->Play();
    player->OnFinishedEvent().AddListener([this] { calls.push_back("run-time"); });
    Run(1);

    engine::SceneObject* body = wagon->Find("Body");
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 4);
    EXPECT_FLOAT_EQ(wagon->Find("Body/Lid")->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    EXPECT_FALSE(body->GetComponent<engine::Image>()->Enabled());
    EXPECT_FALSE(wagon->Find("Door")->ActiveSelf());
    // The authored listener comes before the run-time one. A second "run-time" entry would mean
    // that the listener of the first play had survived, and a second "done:Body" that the restart
    // had completed that play.
    EXPECT_EQ(calls, (std::vector<std::string>{"done:Body", "run-time"}));
}

// The start event is raised by a frame after the build, not during it, so Door can still be
// destroyed in between. Its listener is passed over and the one behind it still runs. The player
// has no steps, which does not keep the event from being raised.
TEST_F(TemplateTest, AuthoredListenerOfADestroyedTargetIsSkipped) {
    const std::string events =
        R"(, "onStartEvent": [{"target": "Door", "operation": "Record", "argument": "x"},
                              {"target": "Body", "operation": "Record", "argument": "y"}])";
    std::string error;
    engine::SceneObject* wagon = Build(Wagon("", events), &error);
    ASSERT_NE(wagon, nullptr) << error;
    Scene().Destroy(*wagon->Find("Door"));
    Run(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"y:Body"}));
}

TEST_F(TemplateTest, EveryKindIsListedOnceWithItsMenuPathAndBuildsFromItsName) {
    std::set<std::string_view> names;
    for (const StepKind& kind : StepKinds()) {
        // The insert reports false for a name already in the set, so a duplicate fails here and is
        // named in the output.
        EXPECT_TRUE(names.insert(kind.info.className).second) << kind.info.className;
        EXPECT_FALSE(kind.info.menu.empty()) << kind.info.className;
        EXPECT_FALSE(kind.info.name.empty()) << kind.info.className;
        EXPECT_EQ(kind.create()->Kind().className, kind.info.className);
        // Compares addresses: the lookup must return the table's own entry and not merely an equal
        // one.
        EXPECT_EQ(FindStepKind(kind.info.className), &kind);
    }
    // This count has to be raised by hand when a kind is added to the table.
    EXPECT_EQ(names.size(), 24u);
    EXPECT_EQ(FindStepKind("TweenTransformPosition")->info.menu, "Transform/Position");
    // Two kinds differ only by the "Animation." prefix. The lookup must therefore use the full
    // name; dropping the prefix would return the wrong kind.
    EXPECT_EQ(FindStepKind("TweenBehaviourEnabled")->info.name, "Animator Bool");
    EXPECT_EQ(FindStepKind("Animation.TweenBehaviourEnabled")->info.name, "Behaviour Enabled");
}

// Each message is compared in full, so a change of wording in the loader has to be repeated here.
// Cases with a step error place it behind a good step; those with an error in the player's own
// fields leave the steps empty and expect no step index.
TEST_F(TemplateTest, BadStepsNameTheTemplateObjectStepAndField) {
    struct Case {
        std::string steps;
        std::string extra;
        std::string message;
    };
    // The index is 1 because the delay below takes place 0, which proves that the message counts
    // the real position.
    const std::string head = "Prefabs/Wagon: object \"Wagon\": TweenPlayer animationSteps[1]";
    // The trailing comma joins this step to the bad one that each case appends.
    const std::string delay = R"({"kind": "DelayTime", "duration": 1}, )";
    const Case cases[] = {
        {delay + R"({"kind": "TweenWobble"})", "", head + ": unknown kind \"TweenWobble\""},
        {delay + R"({"kind": "TweenTransformScale", "easeType": 40})", "",
         head +
             " (TweenTransformScale): field \"easeType\" is 40, not an ease number from 0 to 37"},
        {delay + R"({"kind": "DelayTime", "loopType": 3})", "",
         head + " (DelayTime): field \"loopType\" is 3, not a loop type from 0 to 2"},
        {delay + R"({"kind": "DelayTime", "sequenceType": -1})", "",
         head + " (DelayTime): field \"sequenceType\" is -1, not a sequence type from 0 to 1"},
        {delay + R"({"kind": "TweenObjectActive", "directionBool": 2})", "",
         head + " (TweenObjectActive): field \"directionBool\" is 2, not a direction from 0 to 1"},
        {delay + R"({"kind": "DelayTime", "durtion": 1})", "",
         head + " (DelayTime): unknown field \"durtion\""},
        {delay + R"({"kind": "TweenCanvasGroupAlpha", "target": "Body/Cap"})", "",
         head + " (TweenCanvasGroupAlpha): field \"target\" names \"Body/Cap\", which is not in "
                "the template"},
        {delay + R"({"kind": "TweenCanvasGroupAlpha", "target": "Door"})", "",
         head + " (TweenCanvasGroupAlpha): field \"target\" names \"Door\", which has no "
                "CanvasGroup"},
        {delay + R"({"kind": "Animation.TweenBehaviourEnabled", "target": "Door",
                     "component": "Image"})",
         "",
         head + " (Animation.TweenBehaviourEnabled): field \"target\" names \"Door\", which has "
                "no component Image"},
        {"", R"(, "autoplayMode": 3)",
         "Prefabs/Wagon: object \"Wagon\": TweenPlayer: field \"autoplayMode\" is 3, not an "
         "autoplay mode from 0 to 2"},
        {"", R"(, "onFinishedEvent": [{"target": "Door", "operation": "Explode"}])",
         "Prefabs/Wagon: object \"Wagon\": TweenPlayer: field \"onFinishedEvent\" holds listener "
         "0 with the unknown operation \"Explode\""},
        {"", R"(, "onFinishedEvent": [{"target": "Door", "operation": "SetActive"}])",
         "Prefabs/Wagon: object \"Wagon\": TweenPlayer: field \"onFinishedEvent\" names \"Door\": "
         "the argument of \"SetActive\" is not true or false"},
        {"", R"(, "onStartEvent": [{"target": "Body", "operation": "TweenPlayer.Play"}])",
         "Prefabs/Wagon: object \"Wagon\": TweenPlayer: field \"onStartEvent\" names \"Body\": "
         "the target has no TweenPlayer"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Counted before the build, so that objects created before the error was found show up as
        // a difference.
        const std::size_t objects = Scene().ObjectCount();
        EXPECT_EQ(Build(Wagon(c.steps, c.extra), &error), nullptr) << c.message;
        EXPECT_EQ(error, c.message);
        // The objects of a refused build are counted only after a frame, which gives their removal
        // the time to take effect.
        runtime.Step();
        EXPECT_EQ(Scene().ObjectCount(), objects) << "a failed build leaves nothing behind";
    }
}

// Unlike the step errors, this message names no step or field, since the components array itself
// is at fault.
TEST_F(TemplateTest, SecondPlayerOnAnObjectIsRefused) {
    std::string error;
    EXPECT_EQ(Build(R"({"name": "W", "components": [{"type": "TweenPlayer"},
                                                     {"type": "TweenPlayer"}]})",
                    &error),
              nullptr);
    EXPECT_EQ(error,
              "Prefabs/Wagon: object \"W\": a second TweenPlayer: an object holds at most one");
}

}  // namespace
}  // namespace tarnivo
