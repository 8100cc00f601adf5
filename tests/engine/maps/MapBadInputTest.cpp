// Maps that are wrong: each is refused whole, with one message naming the map file, the object
// and the field, and nothing of it stays in the scene or the physics world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateReferences.h"
#include "engine/maps/MapLoader.h"
#include "engine/maps/RegisterMapComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Stands for a component another part registers, such as an animation player with an
// enumerated field.
struct Stepper : SceneBehaviour {
    // Written by the Stepper factory in the fixture only after its range check has passed.
    int ease = 0;
};

// Stands for the game's component at a map's root, which names other objects of the map.
struct Roster : SceneBehaviour {
    // Filled by the callback given to BindComponents, in the order of the JSON list. The pointers
    // do not own: the paths belong to other objects of the same map.
    std::vector<SplinePath*> trails;
    // Stays null until the callback given to BindObject has run.
    SceneObject* gate = nullptr;
};

// A small map that builds: a closed loop, a spur, a junction, a trigger and a Stepper.
constexpr const char* kGoodMap = R"({"name": "Bad",
    "components": [{"type": "Roster", "trails": ["Tracks/Loop", "Tracks/Spur"], "gate": "Gate"}],
    "children": [
    {"name": "Tracks", "children": [
        {"name": "Loop", "components": [{"type": "SplinePath", "closed": true,
            "points": [[0, 0], [4, 0], [4, 4], [0, 4]]}]},
        {"name": "Spur", "components": [{"type": "SplinePath", "points": [[4, 0], [8, 0]]}]}]},
    {"name": "Nodes", "children": [
        {"name": "Junction", "components": [
            {"type": "TrackNode", "connections": [{"path": "Tracks/Loop", "point": 1},
                                                  {"path": "Tracks/Spur", "point": 0}]},
            {"type": "JunctionSwitch", "bridges": [{"a": 0, "b": 1, "bDirection": "Forward"}]}]}]},
    {"name": "Feeder", "components": [{"type": "Collider", "size": [2, 2], "trigger": true}]},
    {"name": "Gate", "components": [{"type": "Stepper", "ease": 3}]},
    {"name": "Runner", "components": [{"type": "PathFollower", "path": "Tracks/Loop",
        "percent": 0.25, "speed": 2, "follow": true, "loop": true}]}]})";

// These are JSON pointers into kGoodMap, so their numbers count positions in its "children" lists:
// this one is the first child (Tracks) and then its first child (Loop). Reordering the map means
// changing these constants too, or the refusal cases would edit the wrong object.
constexpr const char* kLoop = "/children/0/children/0";
constexpr const char* kSpur = "/children/0/children/1";
// Nodes is the second child of the root, hence index 1, and Junction is its only child.
constexpr const char* kJunction = "/children/1/children/0";
constexpr const char* kFeeder = "/children/2";
constexpr const char* kGate = "/children/3";
constexpr const char* kRunner = "/children/4";

// Loads go below one parent object and colliders go into one world, so what a refused map leaves
// behind can be counted in both places.
class MapBadInput : public ::testing::Test {
protected:
    MapBadInput() {
        // An ofstream does not create folders. Without this line the writes would fail silently
        // and the loads would find no file.
        std::filesystem::create_directories(root / "Levels/Maps");
        // The map components are registered with this fixture's world, which is what lets
        // ColliderCount tell whether a map's colliders have come or gone.
        RegisterMapComponents(registry, world);
        registry.Register("Stepper", [](SceneObject& object, const Json& json, TemplateBuilder&) {
            FieldReader fields = FieldReader::Component(json);
            const int ease = fields.Index("ease", 0);
            // The upper bound is inclusive: the good map's 3 passes, while the 40 of the refusal
            // test fails and puts its own number into the message.
            if (ease > 37) {
                fields.Fail("ease", "is " + std::to_string(ease) + ", not an ease from 0 to 37");
            }
            fields.Finish();
            // The component is added last, once the fields have been read and checked.
            object.AddComponent<Stepper>().ease = ease;
        });
        registry.Register("Roster", [](SceneObject& object, const Json& json,
                                       TemplateBuilder& builder) {
            FieldReader fields = FieldReader::Component(json);
            // Here the component comes before its fields, the other way round from Stepper,
            // because both callbacks below capture a reference to it. It must keep its address
            // until they have run.
            Roster& roster = object.AddComponent<Roster>();
            // The expected messages show the rules of this binding: "trails" must be a list, each
            // entry a path text, each path must be answered by exactly one object of the map, and
            // that object must have a SplinePath.
            TemplateReferences::BindComponents<SplinePath>(
                object, fields, "trails", builder, "SplinePath",
                [&roster](std::vector<SplinePath*> trails) { roster.trails = std::move(trails); });
            // Binds to the object itself rather than to a component of it, so any object of the
            // map will do.
            TemplateReferences::BindObject(object, fields, "gate", builder,
                                           [&roster](SceneObject& gate) { roster.gate = &gate; });
            fields.Finish();
        });
    }
    void Write(const std::string& name, const std::string& text) {
        // Opening the stream truncates the file, so tests can write the same name again and again.
        // The temporary stream is closed at the end of the statement, which puts the text on disk
        // before a load reads it.
        std::ofstream(root / "Levels/Maps" / (name + ".json")) << text;
    }
    std::string FileOf(const std::string& name) const {
        // Goes through the same store and resource path as the loader, so the expected messages
        // spell the path as the loader does, wherever the temp folder lies.
        return resources.FileOf(MapLoader::ResourcePath(name)).string();
    }
    SceneObject* Load(const std::string& name, std::string* error) {
        // A new loader is made for each call, so no state of a loader carries over from a refused
        // map to the next one.
        return MapLoader(scene, resources, registry).Load(name, &parent, error);
    }
    SceneObject* LoadText(const std::string& text, const std::string& file, std::string* error) {
        // The file argument is the name messages carry; it need not exist, as the "Pasted.json"
        // loads show.
        return MapLoader(scene, resources, registry).LoadText(text, file, &parent, error);
    }
    // A refused map left nothing that runs and, after the end of the frame, nothing at all.
    void ExpectNothingLeft(const std::string& label) {
        // Objects of a refused map may still hang below the parent until the end of the frame, but
        // each one must already be marked as destroyed.
        for (const SceneObject* child : parent.Children()) {
            EXPECT_TRUE(child->IsDestroyed()) << label;
        }
        // Checked before the flush on purpose: colliders have to be out of the world at once, or a
        // physics step in the same frame could still report them.
        EXPECT_EQ(world.ColliderCount(), 0u) << label;
        scene.FlushDestroyed();
        EXPECT_TRUE(parent.Children().empty()) << label;
        // The scene's own count also catches objects that were created but never attached to the
        // parent, which the check of its children would miss.
        EXPECT_EQ(scene.ObjectCount(), objectsBefore) << label;
    }

    // The order of these members matters. The root is a reference into the folder, and the store
    // is built from the root, so each needs the one above it to exist already.
    tests::TempFolder folder{"maps"};
    const std::filesystem::path& root = folder.Path();
    ResourceStore resources{root};
    ComponentRegistry registry;
    // Declared before the scene and therefore destroyed after it, so the colliders are torn down
    // while their world still exists.
    PhysicsWorld world;
    Scene scene;
    SceneObject& parent = scene.CreateObject("Gameplay");
    // Initialized after the parent, so the count includes the parent and a clean state compares
    // equal to it.
    std::size_t objectsBefore = scene.ObjectCount();
};

// This is the baseline for the refusal cases below, which each change one value of this map. If it
// did not build unchanged, a refusal there would prove nothing about the changed value.
TEST_F(MapBadInput, GoodMapBuildsWithComponentsRegisteredElsewhere) {
    Write("Bad", kGoodMap);
    std::string error;
    SceneObject* map = Load("Bad", &error);
    ASSERT_NE(map, nullptr) << error;
    EXPECT_EQ(map->Parent(), &parent);
    ASSERT_NE(map->Find("Gate"), nullptr);
    ASSERT_NE(map->Find("Gate")->GetComponent<Stepper>(), nullptr);
    EXPECT_EQ(map->Find("Gate")->GetComponent<Stepper>()->ease, 3);
    // Feeder is the one object of the map with a Collider.
    EXPECT_EQ(world.ColliderCount(), 1u);

    SplinePath* loop = map->Find("Tracks/Loop")->GetComponent<SplinePath>();
    SplinePath* spur = map->Find("Tracks/Spur")->GetComponent<SplinePath>();
    const Roster* roster = map->GetComponent<Roster>();
    ASSERT_NE(roster, nullptr);
    // Compares the pointers and their order, so the list must hold the components of this very
    // map, in the order the JSON names them.
    EXPECT_EQ(roster->trails, (std::vector<SplinePath*>{loop, spur}));
    EXPECT_EQ(roster->gate, map->Find("Gate"));

    const PathFollower* runner = map->Find("Runner")->GetComponent<PathFollower>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Path(), loop);
    EXPECT_DOUBLE_EQ(runner->Percent(), 0.25);
    EXPECT_TRUE(runner->Follow());
    EXPECT_TRUE(runner->Loop());
    EXPECT_FLOAT_EQ(runner->Speed(), 2);
    // No update has run yet, so the load itself must have placed the runner at its start percent.
    // The expected point comes from the path's own evaluation and not from a number worked out by
    // hand.
    EXPECT_NEAR((runner->GetTransform().Position() - loop->EvaluatePosition(0.25)).Length(), 0,
                1e-5);
}

TEST_F(MapBadInput, WrongMapIsRefusedWithOneMessageNamingFileObjectAndField) {
    const std::string junction = kJunction;
    // Index 0 is the TrackNode and index 1 the JunctionSwitch, in the order the good map lists
    // them.
    const std::string connections = junction + "/components/0/connections";
    const std::string bridge = junction + "/components/1/bridges/0";
    const std::string loop = std::string(kLoop) + "/components/0";
    const std::string spur = std::string(kSpur) + "/components/0";
    const std::string feeder = std::string(kFeeder) + "/components/0";
    const std::string gate = std::string(kGate) + "/components/0";
    const std::string runner = std::string(kRunner) + "/components/0";
    // The root has no "/children" prefix: this is its own first component, the Roster.
    const std::string roster = "/components/0";
    // Each case breaks one rule, and the message shows the value against its limit: Loop has 4
    // points, so point 4 is refused with "0 to 3"; the junction has 2 connections, so bridge end 2
    // is refused with "0 to 1". Spur is open with 2 points, so merely setting "closed" makes it
    // too short. The layer belongs to the object and not to a component, so that pointer stops at
    // the object.
    const struct {
        std::string pointer;  // where the good map is changed
        const char* value;    // the JSON put there
        const char* message;  // what follows "FILE: "
    } cases[] = {
        {gate + "/type", R"("Nope")", R"(object "Bad/Gate": unknown component "Nope")"},
        {gate + "/ease", "40",
         R"(object "Bad/Gate": field "ease" is 40, not an ease from 0 to 37)"},
        {connections + "/1/path", R"("Tracks/Nowhere")",
         R"(object "Bad/Nodes/Junction": field "connections[1].path" names "Tracks/Nowhere", )"
         R"(which is not in the template)"},
        {connections + "/1/path", R"("Nodes")",
         R"(object "Bad/Nodes/Junction": field "connections[1].path" names "Bad/Nodes", )"
         R"(which has no SplinePath)"},
        {connections + "/0/point", "4",
         R"(object "Bad/Nodes/Junction": field "connections[0].point" is 4, but path )"
         R"("Bad/Tracks/Loop" has points 0 to 3)"},
        {connections + "/0/point", "-1",
         R"(object "Bad/Nodes/Junction": field "connections[0].point" needs a whole number from )"
         R"(0 up, found number -1)"},
        {connections + "/0/point", "1.5",
         R"(object "Bad/Nodes/Junction": field "connections[0].point" needs a whole number from )"
         R"(0 up, found number 1.5)"},
        {connections + "/0", R"({"point": 1})",
         R"(object "Bad/Nodes/Junction": field "connections[0].path" is missing)"},
        {connections + "/0", "5",
         R"(object "Bad/Nodes/Junction": field "connections[0]" needs an object, found number 5)"},
        {connections + "/0/Point", "1",
         R"(object "Bad/Nodes/Junction": unknown field "connections[0].Point" (did you mean )"
         R"("point"?))"},
        {connections + "/1", R"({"path": "Tracks/Loop", "point": 1})",
         R"(object "Bad/Nodes/Junction": field "connections[1]" repeats connection 0)"},
        {connections, "[]",
         R"(object "Bad/Nodes/Junction": field "connections" is empty: a node sits on at least )"
         R"(one path)"},
        {bridge + "/b", "2",
         R"(object "Bad/Nodes/Junction": field "bridges[0].b" names connection 2, but the node )"
         R"(has connections 0 to 1)"},
        {bridge + "/bDirection", R"("Up")",
         R"(object "Bad/Nodes/Junction": field "bridges[0].bDirection" needs one of "Forward", )"
         R"("Backward", "None", found string "Up")"},
        {bridge, R"({"b": 1})", R"(object "Bad/Nodes/Junction": field "bridges[0].a" is missing)"},
        {junction + "/components", R"([{"type": "JunctionSwitch", "bridges": []}])",
         R"(object "Bad/Nodes/Junction": a JunctionSwitch must follow a TrackNode on the same )"
         R"(object)"},
        {spur + "/points", "[[4, 0]]",
         R"(object "Bad/Tracks/Spur": field "points" has fewer than 2 points)"},
        {spur + "/points", R"([[4, 0], [1, "x"]])",
         R"(object "Bad/Tracks/Spur": field "points[1]" needs a list of 2 or 3 numbers, found )"
         R"(array [1,"x"])"},
        {spur + "/points", "[[4, 0], [4, 0]]",
         R"(object "Bad/Tracks/Spur": field "points[1]" repeats the point before it)"},
        {spur + "/closed", "true",
         R"(object "Bad/Tracks/Spur": field "points" has fewer than 3 points, too few for a )"
         R"(closed path)"},
        {loop + "/closd", "true", R"(object "Bad/Tracks/Loop": unknown field "closd")"},
        {std::string(kLoop) + "/components/1",
         R"({"type": "SplinePath", "points": [[0, 0], [1, 1]]})",
         R"(object "Bad/Tracks/Loop": the object already has a SplinePath)"},
        {std::string(kSpur) + "/name", R"("Loop")",
         R"(object "Bad": field "trails[0]" names "Tracks/Loop", which more than one object of )"
         R"(the template answers)"},
        {feeder + "/shape", R"("triangle")",
         R"(object "Bad/Feeder": field "shape" needs one of "box", "circle", found string )"
         R"("triangle")"},
        {feeder + "/size", "[2, -1]",
         R"(object "Bad/Feeder": field "size" needs a list of 2 numbers above 0, found array )"
         R"([2,-1])"},
        {feeder + "/radius", "1",
         R"(object "Bad/Feeder": field "radius" is for circle colliders, not boxes)"},
        {std::string(kFeeder) + "/layer", "40",
         R"(object "Bad/Feeder": the object's layer 40 is not from 0 to 31)"},
        {roster + "/trails/1", R"("Nodes")",
         R"(object "Bad": field "trails[1]" names "Bad/Nodes", which has no SplinePath)"},
        {roster + "/trails", R"("Tracks/Loop")",
         R"(object "Bad": field "trails" needs a list, found string "Tracks/Loop")"},
        {roster + "/trails/0", "7",
         R"(object "Bad": field "trails[0]" needs a path, found number 7)"},
        {roster + "/gate", R"("Nodes/Gate")",
         R"(object "Bad": field "gate" names "Nodes/Gate", which is not in the template)"},
        {roster + "/gate", "1", R"(object "Bad": field "gate" needs a text, found number 1)"},
        {runner + "/path", R"("Nodes/Junction")",
         R"(object "Bad/Runner": field "path" names "Bad/Nodes/Junction", which has no )"
         R"(SplinePath)"},
        {runner + "/percent", "1.5",
         R"(object "Bad/Runner": field "percent" needs a number from 0 to 1, found number 1.5)"},
        {runner + "/direction", R"("Sideways")",
         R"(object "Bad/Runner": field "direction" needs one of "Forward", "Backward", found )"
         R"(string "Sideways")"},
    };
    // Renaming Spur to Loop makes "Tracks/Loop" ambiguous for the junction and the runner as well,
    // yet the one message expected is the root's "trails[0]". That case therefore also pins which
    // reference is reported first.
    for (const auto& c : cases) {
        // Parsed anew for each case, so the changes do not add up and each refusal has a single
        // cause.
        Json map = Json::parse(kGoodMap);
        // Writing through a JSON pointer replaces a value that is there and creates one that is
        // not. That is how "/closd" and "/Point" become unknown fields, and how "/components/1"
        // appends a second SplinePath to Loop, whose list has one entry.
        map[Json::json_pointer(c.pointer)] = Json::parse(c.value);
        Write("Bad", map.dump(4));
        std::string error;
        EXPECT_EQ(Load("Bad", &error), nullptr) << c.pointer;
        // Compares the whole text, so a second message or anything after the expected one fails
        // the case too.
        EXPECT_EQ(error, FileOf("Bad") + ": " + c.message) << c.pointer;
        ExpectNothingLeft(c.pointer);
    }
}

TEST_F(MapBadInput, UnreadableMapIsRefusedNamingTheFile) {
    Write("Broken", R"({"name": "Broken", "children": [)");
    // JSON allows the number; no double holds it.
    Write("Overflowing", R"({"name": "Overflowing", "position": [1e500, 0, 0]})");
    // The message is a std::string because FileOf depends on the temp folder, which is known only
    // at run time.
    struct Case {
        const char* name;
        std::string message;  // how the error begins
    };
    // "Missing" is never written. The last two names are refused for their characters, so their
    // messages quote the name and carry no file path.
    const Case cases[] = {
        {"Broken", FileOf("Broken") + ": not valid JSON"},
        {"Overflowing", FileOf("Overflowing") + ": not valid JSON"},
        {"Missing", FileOf("Missing") + ": missing file"},
        {"../Secret", R"(map name "../Secret" is not a name of letters, digits, '_' and '-')"},
        {"", R"(map name "" is not a name of letters, digits, '_' and '-')"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Load(c.name, &error), nullptr) << c.name;
        // rfind with position 0 can match only at the start, so this tests for a prefix. What
        // follows the prefix is left open.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.name << ": " << error;
        ExpectNothingLeft(c.name);
    }
}

// "Bad(3)[Tracks(0)[Loop(1)...]...]": each object's name and component count, depth first.
std::string Outline(const SceneObject& object) {
    // Counts components without naming their types, so two outlines can agree although the types
    // differ.
    std::string text = object.Name() + "(" + std::to_string(object.Components().size()) + ")";
    if (!object.Children().empty()) {
        text += "[";
        for (const SceneObject* child : object.Children()) {
            // Each child is followed by a space, the last one too, so a list ends in " ]". This
            // does no harm, as outlines are compared only with each other.
            text += Outline(*child) + " ";
        }
        text += "]";
    }
    return text;
}

// The map read from its text builds what the map read from its file builds, and refuses what
// that refuses with the same message, naming the file it is given.
TEST_F(MapBadInput, MapFromItsTextIsTheMapFromItsFile) {
    // Two of the five texts build, the good map and the moved one. The others fail in different
    // ways: text cut short, a number out of range, and a component type nobody registered.
    Json moved = Json::parse(kGoodMap);
    moved["position"] = Json::array({1, 0, 0});
    Json unknown = Json::parse(kGoodMap);
    unknown[Json::json_pointer(std::string(kGate) + "/components/0/type")] = "Nope";
    const std::string texts[] = {
        kGoodMap,
        R"({"name": "Bad", "children": [)",
        // The number is written by hand: no double holds it, so no dump can write it.
        std::string(R"({"name": "Bad", "position": [1e500, 0, 0]})"),
        moved.dump(),
        unknown.dump(2),
    };
    for (const std::string& text : texts) {
        Write("Bad", text);
        std::string fileError;
        SceneObject* fromFile = Load("Bad", &fileError);
        // The outline and the collider count are taken while the map is alive, because it is
        // destroyed before the text version is loaded.
        const std::string fileOutline = fromFile ? Outline(*fromFile) : "";
        const std::size_t fileColliders = world.ColliderCount();
        if (fromFile) {
            scene.Destroy(*fromFile);
        }
        // The map from the file must be gone completely first, or its colliders would be counted
        // again with those of the map from the text.
        scene.FlushDestroyed();

        std::string textError;
        // Given the path of the file just written, so that the two error texts can be compared as
        // a whole.
        SceneObject* fromText = LoadText(text, FileOf("Bad"), &textError);
        EXPECT_EQ(fromText != nullptr, fromFile != nullptr) << text;
        EXPECT_EQ(textError, fileError) << text;
        EXPECT_EQ(fromText ? Outline(*fromText) : "", fileOutline) << text;
        EXPECT_EQ(world.ColliderCount(), fileColliders) << text;
        if (fromText) {
            scene.Destroy(*fromText);
        }
        // Also flushes the destroyed objects, so the next text starts from an empty parent.
        ExpectNothingLeft(text);
    }
    std::string error;
    // No file of this name exists: the name is used for the message alone.
    EXPECT_EQ(LoadText("{", "Pasted.json", &error), nullptr);
    EXPECT_EQ(error.rfind("Pasted.json: not valid JSON", 0), 0u) << error;
    EXPECT_EQ(LoadText(R"({"name": "Pasted", "layer": 40, "components": [{"type": "Collider"}]})",
                       "Pasted.json", &error),
              nullptr);
    EXPECT_EQ(error, R"(Pasted.json: object "Pasted": the object's layer 40 is not from 0 to 31)");
    // Covers both refusals above, the text that does not parse and the map whose layer is out of
    // range.
    ExpectNothingLeft("pasted");
}

}  // namespace
}  // namespace engine
