// Tests over every step kind at once: the names the authoring tools list them by, each value kind
// wired to its own value on a real target built from JSON, and what a missing target reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tarnivo/StepKinds.h"
#include "tarnivo/TweenFromToDummy.h"
#include "tarnivo/TweenPlayer.h"
#include "tarnivo/TweenUnmanaged.h"
#include "tests/tarnivo/TarnivoFixture.h"

namespace tarnivo {
namespace {

// The tests run over two tables: the fixed list of names each step kind must keep, and the wiring
// cases that pair a step in JSON with a reader and its expected values. A wiring case goes through
// a fresh object tree: the step is built on it, driven to its midpoint, read back both through the
// engine and through the step's own getter, then reset. The same cases run again on steps created
// without a target, and a last test compares the cases with the registered kinds. All values are
// flattened to lists of floats, so one comparison serves flags, vectors, colours and rotations.
struct Names {
    std::string_view className;
    std::string_view menu;
    std::string_view name;
};

// Stored in templates and shown by the authoring tools: none of these may change.
const Names kListedKinds[] = {
    {"TweenCanvasGroupAlpha", "2D and UI/Canvas Group Alpha", "Canvas Group Alpha"},
    {"TweenGraphicColor", "2D and UI/Graphic Color", "Graphic Color"},
    {"TweenGraphicSplash", "2D and UI/Graphic Splash", "Graphic Splash"},
    {"TweenBehaviourEnabled", "Animations/Animator Bool", "Animator Bool"},
    {"TweenToPathTransform", "Animations/Transform To Path", "Transform To Path"},
    {"TweenRectTransformSizeDelta", "Rect Transform/Size Delta", "Rect Transform Size Delta"},
    {"TweenRectTransformAnchoredPosition", "Rect Transform/Anchored Position",
     "Rect Transform Anchored Position"},
    {"TweenRectTransformAnchoredPositionToPoint", "Rect Transform/Anchored Position to Point",
     "Rect Transform Anchored Position to Point"},
    {"TweenRectTransformOffsetMax", "Rect Transform/Offset Max", "Rect Transform Offset Max"},
    {"TweenRectTransformOffsetMin", "Rect Transform/Offset Min", "Rect Transform Offset Min"},
    {"TweenRectTransformAnchorMax", "Rect Transform/Anchor Max", "Rect Transform Anchor Max"},
    {"TweenRectTransformAnchorMin", "Rect Transform/Anchor Min", "Rect Transform Anchor Min"},
    {"TweenTransformPosition", "Transform/Position", "Transform Position"},
    {"TweenTransformEulerAngles", "Transform/Euler Angles", "Transform Euler Angles"},
    {"TweenTransformRotation", "Transform/Rotation", "Transform Rotation"},
    {"TweenTransformScale", "Transform/Scale", "Transform Scale"},
    {"TweenTransform", "Transform/Transform", "Transform"},
    {"Animation.TweenBehaviourEnabled", "Miscellaneous/Behaviour Enabled", "Behaviour Enabled"},
    {"TweenObjectActive", "Miscellaneous/Object Active", "Object Active"},
    {"TweenParticleSystemPlaying", "Miscellaneous/Particle System Playing",
     "Particle System Playing"},
    {"TweenImageParticlePlaying", "Miscellaneous/UI Particle Playing", "UI Particle Playing"},
    {"ManualTweenControl", "Miscellaneous/Manual Tween Control", "Manual Tween Control"},
    {"DelayTime", "Miscellaneous/Delay Time", "Delay Time"},
    {"DelayTimeRandom", "Miscellaneous/Delay Time Random", "Delay Time Random"},
};

// Kinds are matched by index, not looked up by name, so swapping two of them fails at both places
// although every name still exists. A new kind needs its row at the same place in the list.
TEST(StepKindNames, EveryKindKeepsItsClassNameMenuPathDisplayNameAndPlace) {
    const auto kinds = StepKinds();
    // Must stop the test here: the loop below indexes the list with the registry's count and would
    // run past its end if there were more kinds than rows.
    ASSERT_EQ(kinds.size(), std::size(kListedKinds));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Names& listed = kListedKinds[i];
        // The names are held twice, in the registry entry and in what a created step reports about
        // itself. Both are checked against the row, so the two cannot drift apart.
        const std::unique_ptr<TweenAnimation> made = kinds[i].create();
        for (const StepKindInfo& info : {kinds[i].info, made->Kind()}) {
            EXPECT_EQ(info.className, listed.className) << "place " << i;
            EXPECT_EQ(info.menu, listed.menu) << listed.className;
            EXPECT_EQ(info.name, listed.name) << listed.className;
        }
    }
}

// A value as its floats: a flag is 0 or 1, a rotation its turn about up in degrees.
using Floats = std::vector<float>;

// The value a step reads from its target through its own getter, or nothing for a kind
// without one.
std::optional<Floats> CurrentOf(const TweenAnimation& step) {
    // One cast for each value type. A kind with a value type not listed here would come out as
    // nothing, and the coverage test at the end would then pass over it, so a new value type needs
    // its own branch.
    if (auto* s = dynamic_cast<const TweenUnmanaged<float>*>(&step)) {
        return Floats{s->Current()};
    }
    if (auto* s = dynamic_cast<const TweenUnmanaged<bool>*>(&step)) {
        return Floats{s->Current() ? 1.0f : 0.0f};
    }
    if (auto* s = dynamic_cast<const TweenUnmanaged<engine::Vec2>*>(&step)) {
        const engine::Vec2 v = s->Current();
        return Floats{v.x, v.y};
    }
    if (auto* s = dynamic_cast<const TweenUnmanaged<engine::Vec3>*>(&step)) {
        const engine::Vec3 v = s->Current();
        return Floats{v.x, v.y, v.z};
    }
    if (auto* s = dynamic_cast<const TweenUnmanaged<engine::Color>*>(&step)) {
        const engine::Color c = s->Current();
        return Floats{c.r, c.g, c.b, c.a};
    }
    // A rotation is reduced to one angle, so only turns about up can be told apart. The rotation
    // case ends at (0, 0, 0.7071, 0.7071), the sine and cosine of 45°, which is a 90° turn; its
    // midpoint reads 45.
    if (auto* s = dynamic_cast<const TweenUnmanaged<Quaternion>*>(&step)) {
        return Floats{s->Current().AngleAboutUp()};
    }
    // The wiring tests call value() on the result, which throws for such a kind, so only kinds
    // with a getter belong among the wiring cases.
    return std::nullopt;
}

// Compares component by component with a small tolerance for float rounding; `what` names the kind
// and the stage in the message.
void ExpectNear(const Floats& actual, const Floats& expected, const std::string& what) {
    // Guards the indexing below. A fatal failure leaves only this helper, so the calling test goes
    // on to its next check.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << ", component " << i;
    }
}

// The path is relative to the root, with a slash leading down to a child, as in "Arm/Hand". The
// result of the search is dereferenced at once, so the path must exist in the template.
engine::Transform& TransformAt(engine::SceneObject& root, const char* path) {
    return root.Find(path)->GetTransform();
}
engine::RectTransform& RectOf(engine::SceneObject& root) {
    return *root.Find("Rect")->GetComponent<engine::RectTransform>();
}
Floats Pair(engine::Vec2 v) {
    return {v.x, v.y};
}
// Used for both world and local positions. In the local case x is switched off and stays 1; a
// getter that read world space would bring in 101 instead.
Floats Triple(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}
// Uses the same 0 and 1 as CurrentOf, so a flag read from the engine and one read from the step
// compare directly.
Floats Flag(bool on) {
    return {on ? 1.0f : 0.0f};
}

// One value kind on its target. `read` reads the animated value from the target with the
// engine's own calls; `step` leaves part of the value to the getter where the kind allows it,
// so a kind wired to another value's getter or setter reads or writes something else.
struct WiringCase {
    // One JSON object, pasted as text into the step list of the template; its "kind" also gives
    // the case its name in messages.
    const char* step;
    // Must return as many components as CurrentOf does for the kind, since both are compared with
    // the same expected list.
    std::function<Floats(engine::SceneObject& root)> read;
    // Expected after Interpolate(0.5). A component switched off keeps its template value: size
    // delta from (0, 0) to (40, 80) with y off gives x = 20 and y = 50, the starting height.
    Floats afterHalf;
    // After ResetToInitialState; nothing set means the reset leaves the value as it is.
    std::optional<Floats> afterReset;
    // What the kind reads without a target.
    Floats missing;
};

// The tested step is the only one on the root's player, and its targets are children found by path
// from that root. Building, the scene and the runtime come from the base fixture.
class StepKindWiringTest : public TarnivoFixture {
protected:
    // Every value starts apart from every other, so that reading or writing the wrong one
    // shows. The root moves and the hand's parent turns, so world and local values differ.
    static std::string Template(const std::string& step) {
        // The expected values below rest on these numbers. Moving the body, resizing the rectangle
        // or changing its pivot also means changing the cases where a component keeps its starting
        // value.
        return R"({"name": "Wagon", "position": [100, 0, 0],
            "components": [{"type": "TweenPlayer", "autoplayMode": 2,
                            "animationSteps": [)" +
               step + R"(]}],
            "children": [
              {"name": "Rect", "components": [
                 {"type": "RectTransform", "anchorMin": [0.1, 0.2], "anchorMax": [0.3, 0.4],
                  "pivot": [0.25, 0.75], "anchoredPosition": [10, 20], "sizeDelta": [100, 50]},
                 {"type": "Image", "color": [0.2, 0.4, 0.6, 0.8]},
                 {"type": "CanvasGroup", "alpha": 0.9}]},
              {"name": "Body", "position": [1, 2, 3], "rotation": 10, "scale": [1, 2, 3]},
              {"name": "Arm", "rotation": 20,
               "children": [{"name": "Hand", "rotation": 10}]},
              {"name": "Fx", "components": [{"type": "ParticleSystem"},
                                            {"type": "Animator", "bools": {"Open": false}}]},
              {"name": "UiFx", "components": [{"type": "UiParticleEmitter"}]},
              {"name": "Other", "components": [
                 {"type": "TweenPlayer", "autoplayMode": 2,
                  "animationSteps": [{"kind": "DelayTime", "duration": 1}]}]}]})";
    }
};

// In the fourth place, empty braces leave afterReset unset, so the midpoint value must survive the
// reset, while Floats{0} demands that the flag goes back to off.
const WiringCase kWiringCases[] = {
    {R"({"kind": "TweenCanvasGroupAlpha", "target": "Rect", "from": 0, "to": 0.5})",
     [](engine::SceneObject& r) {
         return Floats{r.Find("Rect")->GetComponent<engine::CanvasGroup>()->Alpha()};
     },
     {0.25f},
     {},
     {1}},
    {R"({"kind": "TweenGraphicColor", "target": "Rect", "from": [0, 0, 0, 0],
         "to": [1, 1, 1, 1], "toggleAlpha": false})",
     [](engine::SceneObject& r) {
         // Three channels reach half of 0 to 1, but alpha is switched off and must come from the
         // image itself, hence 0.8 and not 0.5.
         const engine::Color c = r.Find("Rect")->GetComponent<engine::Image>()->GetColor();
         return Floats{c.r, c.g, c.b, c.a};
     },
     {0.5f, 0.5f, 0.5f, 0.8f},
     {},
     {1, 1, 1, 1}},
    {R"({"kind": "TweenGraphicSplash", "target": "Rect", "rectTransform": "Rect",
         "setPositionToggle": true, "from": [0, 0], "to": [30, 60]})",
     [](engine::SceneObject& r) { return Pair(RectOf(r).AnchoredPosition()); },
     {15, 30},
     {},
     {0, 0}},
    {R"({"kind": "TweenBehaviourEnabled", "target": "Fx", "nameAnimationBool": "Open",
         "from": false, "to": true})",
     [](engine::SceneObject& r) {
         // The flag has already switched to its end value at the midpoint, and the reset must put
         // it back to false.
         return Flag(r.Find("Fx")->GetComponent<engine::Animator>()->GetBool("Open"));
     },
     {1},
     Floats{0},
     {0}},
    {R"({"kind": "TweenRectTransformSizeDelta", "target": "Rect", "from": [0, 0],
         "to": [40, 80], "toggle": [true, false]})",
     [](engine::SceneObject& r) { return Pair(RectOf(r).SizeDelta()); },
     {20, 50},
     {},
     {0, 0}},
    {R"({"kind": "TweenRectTransformAnchoredPosition", "target": "Rect", "from": [0, 0],
         "to": [40, 80], "toggle": [false, true]})",
     [](engine::SceneObject& r) { return Pair(RectOf(r).AnchoredPosition()); },
     {10, 40},
     {},
     {0, 0}},
    // Without a parent rectangle the point to fly to is (0, 0).
    {R"({"kind": "TweenRectTransformAnchoredPositionToPoint", "target": "Rect",
         "toPoint": "Body", "from": [30, 60], "to": [500, 500]})",
     [](engine::SceneObject& r) { return Pair(RectOf(r).AnchoredPosition()); },
     {15, 30},
     {},
     {0, 0}},
    // Offset max starts at position + size × (1 − pivot) = (85, 32.5), offset min at
    // position − size × pivot = (−15, −17.5).
    {R"({"kind": "TweenRectTransformOffsetMax", "target": "Rect", "from": [0, 0],
         "to": [200, 0], "toggle": [true, false]})",
     [](engine::SceneObject& r) {
         // The offset is rebuilt from position and size, with 1 − pivot written out as 0.75 and
         // 0.25. Half of 0 to 200 gives x = 100, while y is off and stays 20 + 50 × 0.25 = 32.5.
         const engine::RectTransform& rect = RectOf(r);
         const engine::Vec2 p = rect.AnchoredPosition();
         const engine::Vec2 s = rect.SizeDelta();
         return Floats{p.x + s.x * 0.75f, p.y + s.y * 0.25f};
     },
     {100, 32.5f},
     {},
     {0, 0}},
    {R"({"kind": "TweenRectTransformOffsetMin", "target": "Rect", "from": [0, 0],
         "to": [0, -100], "toggle": [false, true]})",
     [](engine::SceneObject& r) {
         // Here the pivot itself is the factor. Half of 0 to −100 gives y = −50, and x stays 10 −
         // 100 × 0.25 = −15.
         const engine::RectTransform& rect = RectOf(r);
         const engine::Vec2 p = rect.AnchoredPosition();
         const engine::Vec2 s = rect.SizeDelta();
         return Floats{p.x - s.x * 0.25f, p.y - s.y * 0.75f};
     },
     {-15, -50},
     {},
     {0, 0}},
    {R"({"kind": "TweenRectTransformAnchorMax", "target": "Rect", "from": [0, 0],
         "to": [1, 1], "toggle": [true, false]})",
     [](engine::SceneObject& r) { return Pair(RectOf(r).AnchorMax()); },
     {0.5f, 0.4f},
     {},
     {0, 0}},
    {R"({"kind": "TweenRectTransformAnchorMin", "target": "Rect", "from": [0, 0],
         "to": [1, 1], "toggle": [false, true]})",
     [](engine::SceneObject& r) { return Pair(RectOf(r).AnchorMin()); },
     {0.1f, 0.5f},
     {},
     {0, 0}},
    // World space: the body stands at (101, 2, 3) in the world.
    {R"({"kind": "TweenTransformPosition", "target": "Body", "space": 0, "from": [0, 0, 0],
         "to": [8, 8, 8], "toggle": [true, false, true]})",
     [](engine::SceneObject& r) { return Triple(TransformAt(r, "Body").Position()); },
     {4, 2, 4},
     {},
     {0, 0, 0}},
    {R"({"kind": "TweenTransformPosition", "target": "Body", "from": [0, 0, 0],
         "to": [0, 10, 0], "toggle": [false, true, false]})",
     [](engine::SceneObject& r) { return Triple(TransformAt(r, "Body").LocalPosition()); },
     {1, 5, 3},
     {},
     {0, 0, 0}},
    {R"({"kind": "TweenTransformEulerAngles", "target": "Arm/Hand", "space": 0,
         "from": [0, 0, 0], "to": [0, 0, 90]})",
     [](engine::SceneObject& r) {
         // The step's value has three angles but the engine keeps one, so the other two are filled
         // with zeros. The parent is turned by 20, so writing 45 as a local angle would read 65
         // here.
         return Floats{0, 0, TransformAt(r, "Arm/Hand").Rotation()};
     },
     {0, 0, 45},
     {},
     {0, 0, 0}},
    {R"({"kind": "TweenTransformRotation", "target": "Arm/Hand", "from": [0, 0, 0, 1],
         "to": [0, 0, 0.70710678, 0.70710678]})",
     [](engine::SceneObject& r) { return Floats{TransformAt(r, "Arm/Hand").LocalRotation()}; },
     {45},
     {},
     {0}},
    {R"({"kind": "TweenTransformScale", "target": "Body", "from": [1, 1, 1],
         "to": [3, 5, 7]})",
     [](engine::SceneObject& r) { return Triple(TransformAt(r, "Body").LocalScale()); },
     {2, 3, 4},
     {},
     {1, 1, 1}},
    {R"({"kind": "Animation.TweenBehaviourEnabled", "target": "Rect", "component": "Image",
         "criticalValue": 0.7, "from": true, "to": false})",
     [](engine::SceneObject& r) {
         // The target object carries several components; the step's "component" entry picks the
         // image, so the image's flag is the one to read.
         return Flag(r.Find("Rect")->GetComponent<engine::Image>()->Enabled());
     },
     {0},
     Floats{1},
     {0}},
    {R"({"kind": "TweenObjectActive", "target": "Body", "from": true, "to": false})",
     [](engine::SceneObject& r) { return Flag(r.Find("Body")->ActiveSelf()); },
     {0},
     {},
     {0}},
    {R"({"kind": "TweenParticleSystemPlaying", "target": "Fx", "withChildren": false,
         "from": false, "to": true})",
     [](engine::SceneObject& r) {
         // Without a target this kind reads as playing, unlike the animator flag, which reads off.
         return Flag(r.Find("Fx")->GetComponent<engine::ParticleSystem>()->IsPlaying());
     },
     {1},
     {},
     {1}},
    {R"({"kind": "TweenImageParticlePlaying", "target": "UiFx", "withChildren": false,
         "from": false, "to": true})",
     [](engine::SceneObject& r) {
         return Flag(r.Find("UiFx")->GetComponent<engine::UiParticleEmitter>()->IsPlaying());
     },
     {1},
     {},
     {1}},
    {R"({"kind": "ManualTweenControl", "target": "Other", "from": false, "to": true})",
     [](engine::SceneObject& r) {
         // The other player holds a one second delay, and no frame runs between the write and this
         // read, so it cannot have finished yet.
         return Flag(r.Find("Other")->GetComponent<TweenPlayer>()->IsPlaying());
     },
     {1},
     {},
     {0}},
};

// Reads the name out of the step's own JSON, so a case cannot be labelled with a kind other than
// the one it builds.
std::string KindOf(const WiringCase& c) {
    return engine::Json::parse(c.step).at("kind").get<std::string>();
}

// All cases share one test, so a failed ASSERT in the loop also skips the cases after it, while a
// failed comparison lets them run.
TEST_F(StepKindWiringTest, EachValueKindReadsAndWritesItsOwnValueOnItsTarget) {
    for (const WiringCase& c : kWiringCases) {
        const std::string kind = KindOf(c);
        std::string error;
        engine::SceneObject* root = Build(Template(c.step), &error);
        ASSERT_NE(root, nullptr) << kind << ": " << error;
        TweenAnimation& step = *root->GetComponent<TweenPlayer>()->AnimationSteps().at(0);
        // Without this, a step that was built as some other kind could still match the numbers and
        // pass.
        ASSERT_EQ(step.Kind().className, kind);

        // The step is driven directly, without starting its player. The midpoint keeps a number
        // apart from both its start and its end value.
        step.Interpolate(0.5f);
        // Read through the engine first, which tests the setter. A getter and setter that both use
        // the same wrong value would agree with each other in the next check, but not here.
        ExpectNear(c.read(*root), c.afterHalf, kind + " written");
        ExpectNear(CurrentOf(step).value(), c.afterHalf, kind + " read back");
        step.ResetToInitialState();
        // Where the case names no reset value, the midpoint value is expected again, which proves
        // that the reset left the target alone.
        ExpectNear(c.read(*root), c.afterReset.value_or(c.afterHalf), kind + " after reset");
        // The next case builds a tree with the same object names, so this one is destroyed and a
        // frame is run before it.
        Scene().Destroy(*root);
        runtime.Step();
    }
}

// Shows that a step whose target is gone can still be driven through its whole life. The defaults
// are not all zero: alpha, colour and scale read 1.
TEST_F(StepKindWiringTest, EachValueKindWithoutATargetReadsItsDefaultAndIgnoresWrites) {
    for (const WiringCase& c : kWiringCases) {
        const std::string kind = KindOf(c);
        // Created straight from the registry, not from the case's JSON, so neither a target nor
        // the from and to values are set.
        const std::unique_ptr<TweenAnimation> step = FindStepKind(kind)->create();
        ExpectNear(CurrentOf(*step).value(), c.missing, kind);
        step->Interpolate(0.5f);
        step->Interpolate(1);
        step->ResetToInitialState();
        // Read a second time, so a step that kept the written value in itself instead of dropping
        // it would show.
        ExpectNear(CurrentOf(*step).value(), c.missing, kind + " after writes");
    }
}

// So that a kind added later with a target value cannot miss its wiring case.
TEST_F(StepKindWiringTest, EveryKindWithATargetValueHasAWiringCase) {
    // A kind with two cases, such as the world and local position, appears twice here, which does
    // not matter to the search.
    std::vector<std::string> covered;
    for (const WiringCase& c : kWiringCases) {
        covered.push_back(KindOf(c));
    }
    for (const StepKind& kind : StepKinds()) {
        const std::unique_ptr<TweenAnimation> step = kind.create();
        // Steps built on TweenDummy may have a readable value too, but they are exempt from
        // needing a wiring case.
        const bool takesTime = dynamic_cast<const TweenDummy*>(step.get()) != nullptr;
        // Tests whether there is a value at all, not what it is: a kind that reads 0 without a
        // target still counts.
        if (CurrentOf(*step) && !takesTime) {
            // Not fatal, so a single run names every kind that lacks a case.
            EXPECT_NE(std::find(covered.begin(), covered.end(), kind.info.className), covered.end())
                << kind.info.className;
        }
    }
}

}  // namespace
}  // namespace tarnivo
