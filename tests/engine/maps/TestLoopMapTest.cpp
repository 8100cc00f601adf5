// The test map TestLoop built from its asset: its paths, nodes, switch and trigger, a follower
// driven round the closed loop and through the junction by its bridge, and trigger contacts as
// a follower with a collider passes the trigger over the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/BasicDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/maps/MapLoader.h"
#include "engine/maps/RegisterMapComponents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"

namespace engine {
namespace {

// Logs "self:kind:other" for every trigger call its object receives.
struct ContactLog : SceneBehaviour {
    // Keeps a reference, not a copy, so the components on two objects can append to one vector and
    // the test sees a single order of calls across both.
    explicit ContactLog(std::vector<std::string>& log) : log(log) {}
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void Write(const char* kind, Collider& other) {
        log.push_back(Object().Name() + ":" + kind + ":" + other.Object().Name());
    }
    std::vector<std::string>& log;
};

// The tests share one follower on a scene object made outside the map. A test moves it either with
// Frame(), which also delivers trigger contacts, or with the follower's own Move(). nodesPassed
// and switches record what happened on the way.
class TestLoopMap : public ::testing::Test {
protected:
    TestLoopMap() {
        // Must come before Load, which looks components up in this registry. Passing world here is
        // what puts the map's colliders into the world that Frame() steps.
        RegisterMapComponents(registry, world);
        std::string error;
        map = MapLoader(scene, resources, registry).Load("TestLoop", nullptr, &error);
        // A constructor cannot use gtest's ASSERT macros, so a failed load is recorded and the
        // lookups are skipped. That is why each test begins by asserting map.
        EXPECT_NE(map, nullptr) << error;
        if (!map) {
            return;
        }
        loop = Component<SplinePath>("Tracks/Loop");
        spur = Component<SplinePath>("Tracks/Spur");
        junction = Component<TrackNode>("Nodes/Junction");
        spurEnd = Component<TrackNode>("Nodes/SpurEnd");
        follower.SetSpeed(kSpeed);
        follower.SetFollow(true);
        // One movement can pass several nodes, so the event hands over a span. This subscription
        // is made before those a test adds, and it only records names; without a further
        // subscription the follower stays on its path at a junction.
        follower.OnNodePassed.Subscribe([this](std::span<const PassedNode> passed) {
            for (const PassedNode& p : passed) {
                nodesPassed.push_back(p.node->Object().Name());
            }
        });
    }

    // Finds an object by its path below the map's root, such as "Tracks/Loop". The result is null
    // when either the object or the component is missing, and map itself must already be loaded.
    template <class T>
    T* Component(const char* path) const {
        SceneObject* object = map->Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // One frame: followers move, then trigger contacts.
    void Frame() {
        // The clock moves first so the behaviours see this frame's time, and the world steps last
        // so contacts are judged at the positions just reached. Stepping the world earlier would
        // report each contact a frame late.
        scene.Time().Advance(FrameTime::kFixedStep);
        scene.UpdateBehaviours();
        world.Step();
    }

    // The junction rule a train applies, from the switch's data alone: the first active bridge
    // from the connection the follower is on, when it travels the way the bridge asks, moves it
    // onto the other connection's path with the distance already run past the node.
    void TakeBridges(const PassedNode& passed) {
        const JunctionSwitch* junctionSwitch = passed.node->Object().GetComponent<JunctionSwitch>();
        if (!junctionSwitch) {
            return;
        }
        const auto& connections = passed.node->Connections();
        // In this map the loop is connection 0 of the junction and the spur is connection 1. The
        // index has to be read before SetPath changes the follower's path.
        const int current = passed.node->ConnectionIndexOf(*follower.Path());
        // The follower and the bridge use different enum types, so directions are compared as
        // numbers. This relies on both enums giving forward and backward the same values.
        const int direction = static_cast<int>(follower.Direction());
        for (const Bridge& bridge : junctionSwitch->bridges) {
            int to = -1;
            // The direction tested belongs to the side being entered. With a = 0 backward and b =
            // 1 forward, a follower going forward on the loop gets to = 1, and one going backward
            // on the spur gets to = 0. Going backward on the loop matches neither branch, so it
            // stays there.
            if (bridge.active && current == bridge.a &&
                static_cast<int>(bridge.bDirection) == direction) {
                to = bridge.b;
            } else if (bridge.active && current == bridge.b &&
                       static_cast<int>(bridge.aDirection) == direction) {
                to = bridge.a;
            }
            if (to < 0) {
                continue;
            }
            SplinePath& from = *follower.Path();
            // Measured while the follower is still on the old path, because both percents are
            // positions on that path. If a 0.1 step meets the node after 0.04, the excess is 0.06.
            // It is used as a plain length, whichever way the follower travels.
            const float excess = from.LengthBetween(passed.percent, follower.FullPercent());
            SplinePath& onto = *connections[to].path;
            follower.SetPath(&onto);
            follower.RebuildImmediate();
            // Starts at the connection's own point on the new path, point 0 of the spur or point 2
            // of the loop, and runs the excess from there in the unchanged direction. Without the
            // excess the follower would lose a little distance at each switch.
            follower.SetPercent(onto.Travel(onto.PointPercent(connections[to].pointIndex), excess,
                                            follower.Direction()));
            switches.push_back(from.Object().Name() + ">" + onto.Object().Name());
            return;
        }
    }

    // In metres per second. At the 60 frames a second the tests count with, this is 0.1 m a frame.
    static constexpr float kSpeed = 6;

    // Declaration order matters here: train and follower are created from scene by their
    // initialisers, so scene must stand above them. As scene comes after world, it is also
    // destroyed first, while the world its colliders were given still exists.
    ComponentRegistry registry;
    PhysicsWorld world;
    Scene scene;
    ResourceStore resources{RAILBOX_ASSETS_DIR};
    // These pointers refer to objects of the loaded map and stay null if the load or a lookup
    // fails.
    SceneObject* map = nullptr;
    SplinePath* loop = nullptr;
    SplinePath* spur = nullptr;
    TrackNode* junction = nullptr;
    TrackNode* spurEnd = nullptr;
    // Made before the constructor body runs, so the train exists before the map is loaded. It has
    // no collider until a test adds one.
    SceneObject& train = scene.CreateObject("Train");
    PathFollower& follower = train.AddComponent<PathFollower>();
    std::vector<std::string> nodesPassed;
    std::vector<std::string> switches;
};

TEST_F(TestLoopMap, BuildsPathsNodesSwitchAndTrigger) {
    ASSERT_TRUE(map && loop && spur && junction && spurEnd);
    EXPECT_TRUE(map->ActiveInHierarchy());
    EXPECT_TRUE(loop->IsClosed());
    EXPECT_EQ(loop->PointCount(), 8);
    EXPECT_FALSE(spur->IsClosed());
    EXPECT_EQ(spur->PointCount(), 4);

    ASSERT_EQ(junction->Connections().size(), 2u);
    EXPECT_EQ(junction->Connections()[0].path, loop);
    EXPECT_EQ(junction->Connections()[0].pointIndex, 2);
    EXPECT_EQ(junction->Connections()[1].path, spur);
    EXPECT_EQ(junction->Connections()[1].pointIndex, 0);
    // The node's object sits where its paths meet.
    const Vec3 at = junction->GetTransform().Position();
    // Point 2 of the loop and the start of the spur must both lie on the node, otherwise a
    // follower would jump sideways when it changes path.
    EXPECT_NEAR((loop->EvaluatePosition(loop->PointPercent(2)) - at).Length(), 0, 1e-4);
    EXPECT_NEAR((spur->EvaluatePosition(0) - at).Length(), 0, 1e-4);

    const JunctionSwitch* junctionSwitch = junction->Object().GetComponent<JunctionSwitch>();
    ASSERT_NE(junctionSwitch, nullptr);
    ASSERT_EQ(junctionSwitch->bridges.size(), 1u);
    const Bridge& bridge = junctionSwitch->bridges[0];
    EXPECT_TRUE(bridge.active);
    EXPECT_EQ(bridge.a, 0);
    EXPECT_EQ(bridge.aDirection, Bridge::Direction::Backward);
    EXPECT_EQ(bridge.b, 1);
    EXPECT_EQ(bridge.bDirection, Bridge::Direction::Forward);
    // The loop carries only the junction, while the spur has a node at each end.
    EXPECT_EQ(loop->Nodes().size(), 1u);
    EXPECT_EQ(spur->Nodes().size(), 2u);

    const Collider* trigger = Component<Collider>("Feeder");
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_EQ(trigger->GetShape(), Collider::Shape::Box);
    EXPECT_EQ(trigger->Size(), (Vec2{2, 2}));
    EXPECT_EQ(trigger->Layer(), 2);
    // The trigger is the only collider, since the train has none in this test. This also shows
    // that the map registered it in the world handed to RegisterMapComponents.
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST_F(TestLoopMap, FollowerGoesRoundTheLoopPassingTheJunctionOncePerLap) {
    ASSERT_TRUE(map);
    follower.SetPath(loop);
    follower.SetLoop(true);
    follower.SetPercent(0);
    const Vec3 start = follower.Position();
    // Two laps and a little, at several frames a metre.
    const int frames = static_cast<int>(std::ceil(2.1f * loop->Length() / kSpeed * 60));
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
    EXPECT_EQ(nodesPassed, (std::vector<std::string>{"Junction", "Junction"}));
    EXPECT_EQ(follower.Path(), loop);

    // A whole lap's distance brings it back to where it started.
    follower.SetPercent(0);
    // One Move of a full lap must wrap past the end of the path and still report the whole
    // distance as travelled.
    EXPECT_NEAR(follower.Move(loop->Length()), loop->Length(), 1e-3);
    EXPECT_NEAR((follower.Position() - start).Length(), 0, 1e-3);
}

TEST_F(TestLoopMap, BridgeCarriesFollowerBetweenLoopAndSpur) {
    ASSERT_TRUE(map);
    follower.OnNodePassed.Subscribe(
        [this](std::span<const PassedNode> passed) { TakeBridges(passed[0]); });
    struct Case {
        const char* name;
        SplinePath* path;
        double percent;
        PathDirection direction;
        float distance;  // from the start to the junction and on
        SplinePath* endsOn;
        std::vector<std::string> switches;
    };
    // The distance from percent 0 to the junction along the loop, from which the loop cases work
    // out how far to go.
    const float toJunction = loop->PercentToDistance(loop->PointPercent(2));
    const Case cases[] = {
        {"forward on the loop takes the spur",
         loop,
         0,
         PathDirection::Forward,
         toJunction + 2,
         spur,
         {"Loop>Spur"}},
        {"backward on the spur takes the loop",
         spur,
         0.5,
         PathDirection::Backward,
         spur->PercentToDistance(0.5) + 2,
         loop,
         {"Spur>Loop"}},
        {"backward on the loop stays on it",
         loop,
         0.5,
         PathDirection::Backward,
         loop->PercentToDistance(0.5) - toJunction + 2,
         loop,
         {}},
    };
    // The cases share one follower, so path, direction and percent are all set again. The path
    // goes first because the percent is a position on it.
    for (const Case& c : cases) {
        switches.clear();
        follower.SetPath(c.path);
        follower.SetDirection(c.direction);
        follower.SetPercent(c.percent);
        // Two metres past the junction in steps of one frame at the follower's speed.
        float travelled = 0;
        // The step is cut to what remains, so the run stops at c.distance and not up to 0.1 m
        // beyond. The cap of 1000 frames, about 100 m, ends the loop even if Move stops making
        // progress.
        for (int frame = 0; frame < 1000 && travelled < c.distance; ++frame) {
            travelled += follower.Move(std::min(kSpeed / 60, c.distance - travelled));
        }
        // A switch happens inside Move, through the event, and must not change the distance that
        // Move reports.
        EXPECT_NEAR(travelled, c.distance, 1e-3) << c.name;
        EXPECT_EQ(follower.Path(), c.endsOn) << c.name;
        EXPECT_EQ(switches, c.switches) << c.name;
        // Two metres from the junction along the path it ended on.
        const double junctionPercent = c.endsOn == spur ? 0 : loop->PointPercent(2);
        EXPECT_NEAR(c.endsOn->LengthBetween(junctionPercent, follower.FullPercent()), 2, 0.02)
            << c.name;
    }
}

TEST_F(TestLoopMap, FollowerOnSpurRunsToTheSpurEnd) {
    ASSERT_TRUE(map);
    follower.OnNodePassed.Subscribe(
        [this](std::span<const PassedNode> passed) { TakeBridges(passed[0]); });
    std::vector<double> ends;
    follower.OnEndReached.Subscribe([&ends](double percent) { ends.push_back(percent); });
    follower.SetPath(loop);
    follower.SetPercent(0);
    const float distance = loop->PercentToDistance(loop->PointPercent(2)) + spur->Length();
    // The 30 extra frames would carry the follower another 3 m, so it is certain to run into the
    // end of the spur. They also show that the end is reported once and not again on each frame
    // spent there.
    const int frames = static_cast<int>(std::ceil(distance / kSpeed * 60)) + 30;
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
    EXPECT_EQ(follower.Path(), spur);
    EXPECT_EQ(nodesPassed, (std::vector<std::string>{"Junction", "SpurEnd"}));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_DOUBLE_EQ(ends[0], 1.0);
    // The spur's last point as placed in the map asset.
    EXPECT_NEAR((follower.Position() - Vec3{7, 9, 0}).Length(), 0, 1e-3);
}

TEST_F(TestLoopMap, TriggerOverTrackSeesFollowerEnterAndLeaveEachLap) {
    ASSERT_TRUE(map);
    std::vector<std::string> log;
    train.AddComponent<ContactLog>(log);
    // The collider goes on the follower's own object, so it moves along the track with it.
    train.AddComponent<Collider>(world).SetCircle(0.3f);
    map->Find("Feeder")->AddComponent<ContactLog>(log);
    follower.SetPath(loop);
    follower.SetLoop(true);
    follower.SetPercent(0);

    std::vector<float> enteredAtY;
    const int frames = static_cast<int>(std::ceil(2 * loop->Length() / kSpeed * 60));
    for (int i = 0; i < frames; ++i) {
        // Remembers the log's length so that the search after Frame() looks only at this frame's
        // entries. Searching the whole log would find the first lap's entry again on every later
        // frame.
        const std::size_t before = log.size();
        Frame();
        if (std::find(log.begin() + static_cast<std::ptrdiff_t>(before), log.end(),
                      "Train:enter:Feeder") != log.end()) {
            enteredAtY.push_back(train.GetTransform().Position().y);
        }
    }
    // The map's trigger was made before the train's collider, so its side hears first.
    const std::vector<std::string> lap = {"Feeder:enter:Train", "Train:enter:Feeder",
                                          "Feeder:exit:Train", "Train:exit:Feeder"};
    std::vector<std::string> twoLaps = lap;
    twoLaps.insert(twoLaps.end(), lap.begin(), lap.end());
    EXPECT_EQ(log, twoLaps);
    // Going anticlockwise it comes down the left side into the box's top edge (y = 1) with
    // its radius of 0.3, within one frame's run.
    ASSERT_EQ(enteredAtY.size(), 2u);
    // The circle first touches the box when its centre is at 1 + 0.3 = 1.3. The frame before it
    // was still above that, and a frame covers at most 0.1, so the recorded height lies between
    // 1.2 and 1.3, with 0.01 allowed for rounding.
    for (float y : enteredAtY) {
        EXPECT_LE(y, 1.3f);
        EXPECT_GT(y, 1.3f - kSpeed / 60 - 0.01f);
    }
}

// In the running engine the map's colliders join the runtime's world, and each frame delivers
// the trigger contacts after the followers have moved.
TEST(TestLoopMapInRuntime, FrameDeliversTriggerContactsOfTheMap) {
    ResourceStore resources(RAILBOX_ASSETS_DIR);
    MemoryPreferenceStore preferences;
    BasicDevice device("test");
    Runtime runtime(resources, preferences, device);
    // The map's colliders are registered through Platform::Physics(), so it has to be the same
    // world that runtime.Step() advances, or no contact would arrive.
    ASSERT_EQ(&Platform::Physics(), &runtime.Physics());
    RegisterMapComponents(runtime.Components(), Platform::Physics());
    std::string error;
    SceneObject* map = MapLoader(runtime.GetScene(), resources, runtime.Components())
                           .Load("TestLoop", nullptr, &error);
    ASSERT_NE(map, nullptr) << error;
    SplinePath& loop = *map->Find("Tracks/Loop")->GetComponent<SplinePath>();

    std::vector<std::string> log;
    SceneObject& train = runtime.GetScene().CreateObject("Train");
    // Only the train gets a log here, so the expected list holds its side of each contact and
    // nothing from the trigger's side.
    train.AddComponent<ContactLog>(log);
    train.AddComponent<Collider>(runtime.Physics()).SetCircle(0.3f);
    PathFollower& follower = train.AddComponent<PathFollower>();
    follower.SetPath(&loop);
    follower.SetLoop(true);
    follower.SetSpeed(6);
    follower.SetFollow(true);
    // Frames for one lap at speed 6, rounded up, which is enough for one entry and one exit.
    const int lap = static_cast<int>(std::ceil(loop.Length() / 6 * 60));
    for (int i = 0; i < lap; ++i) {
        runtime.Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Train:enter:Feeder", "Train:exit:Feeder"}));
}

}  // namespace
}  // namespace engine
