// PhysicsWorld: trigger enter, stay and exit, objects that go away inside a trigger, exact
// shape tests, and picks by layer mask.
#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Logs every contact call its object receives as "self:kind:other".
struct ContactLog : SceneBehaviour {
    // The parameter hides the member of the same name, so the initializer binds the member to the
    // vector passed in. That vector must outlive this component.
    explicit ContactLog(std::vector<std::string>& log) : log(log) {}
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void Write(const char* kind, Collider& other) {
        // The line is written before the handler runs, so contacts the handler itself causes are
        // logged after the one that caused them.
        log.push_back(Object().Name() + ":" + kind + ":" + other.Object().Name());
        // Calling an empty std::function throws, and most tests set no handler.
        if (onContact) {
            onContact(kind, other);
        }
    }
    // Shared by all objects of a test, so the log also shows the order of calls between objects.
    std::vector<std::string>& log;
    std::function<void(const std::string&, Collider&)> onContact;
};

using Log = std::vector<std::string>;

class PhysicsWorldTest : public ::testing::Test {
protected:
    Collider& Box(const std::string& name, Vec2 at, Vec2 size, bool trigger, int layer = 0) {
        Collider& c = Make(name, at, layer);
        c.SetBox(size);
        c.SetTrigger(trigger);
        return c;
    }
    Collider& Circle(const std::string& name, Vec2 at, float radius, bool trigger, int layer = 0) {
        Collider& c = Make(name, at, layer);
        c.SetCircle(radius);
        c.SetTrigger(trigger);
        return c;
    }
    // The log component is added to the same object as the collider, which is where the contact
    // calls arrive. Box and Circle then set the shape and the trigger flag on the collider
    // returned.
    Collider& Make(const std::string& name, Vec2 at, int layer) {
        SceneObject& object = scene.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition({at.x, at.y, 0});
        object.AddComponent<ContactLog>(log);
        return object.AddComponent<Collider>(world);
    }
    static void MoveTo(Collider& c, Vec2 at) { c.GetTransform().SetPosition({at.x, at.y, 0}); }
    // Returns a copy of what this one step reported. Lines logged between steps, such as the exits
    // from SetActive, are cleared here, so tests look for those in the log itself.
    Log Step() {
        log.clear();
        world.Step();
        return log;
    }

    // The log outlives the scene, whose teardown still reports exits.
    Log log;
    // Destroyed after the scene, so the colliders leave a world that still exists.
    PhysicsWorld world;
    Scene scene;
};

TEST_F(PhysicsWorldTest, PairEntersStaysAndExitsOnBothObjects) {
    // The gate reaches from -1 to 1 on x. The train's near edge is its centre less 0.5, so it
    // starts at 4.5, well outside.
    Collider& gate = Box("gate", {0, 0}, {2, 2}, true);
    Collider& train = Circle("train", {5, 0}, 0.5f, false);
    EXPECT_EQ(Step(), Log{});
    // The near edge is now at 0.7, inside the gate.
    MoveTo(train, {1.2f, 0});
    // The first step of a contact reports enter and stay together, the enter on both objects
    // before the stay.
    EXPECT_EQ(Step(),
              (Log{"gate:enter:train", "train:enter:gate", "gate:stay:train", "train:stay:gate"}));
    EXPECT_TRUE(world.AreTouching(gate, train));
    EXPECT_EQ(Step(), (Log{"gate:stay:train", "train:stay:gate"}));
    // The near edge is at 1.1, past the gate's side at 1.
    MoveTo(train, {1.6f, 0});
    EXPECT_EQ(Step(), (Log{"gate:exit:train", "train:exit:gate"}));
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(world.ContactCount(), 0u);
}

TEST_F(PhysicsWorldTest, DeactivatedInsideATriggerGivesItsExitOnceToTheOtherObject) {
    Box("gate", {0, 0}, {2, 2}, true);
    Collider& train = Circle("train", {0, 0}, 0.5f, false);
    Step();
    log.clear();
    train.Object().SetActive(false);
    // The exit comes during SetActive, without waiting for a step, and the deactivated train gets
    // no call of its own. The next step must not report it again.
    EXPECT_EQ(log, Log{"gate:exit:train"});
    EXPECT_EQ(Step(), Log{});
    train.Object().SetActive(true);
    // Coming back starts a new contact, with a fresh enter, although the train never moved.
    EXPECT_EQ(Step(),
              (Log{"gate:enter:train", "train:enter:gate", "gate:stay:train", "train:stay:gate"}));
    log.clear();
    train.SetEnabled(false);
    EXPECT_EQ(log, Log{"gate:exit:train"}) << "a disabled collider leaves too";
}

TEST_F(PhysicsWorldTest, DestroyedInsideATriggerGivesItsExit) {
    Collider& gate = Box("gate", {0, 0}, {2, 2}, true);
    Collider& train = Circle("train", {0, 0}, 0.5f, false);
    // Overlaps both the gate and the train. The pair of train and wagon has no trigger in it, so
    // it never shows up in the log.
    Circle("wagon", {0.5f, 0}, 0.5f, false);
    Step();
    log.clear();
    scene.Destroy(train.Object());
    scene.FlushDestroyed();
    EXPECT_EQ(log, Log{"gate:exit:train"});
    // The pair of gate and wagon goes on with a stay, undisturbed by the train's removal.
    EXPECT_EQ(Step(), (Log{"gate:stay:wagon", "wagon:stay:gate"}));
    log.clear();
    scene.Destroy(gate.Object());
    scene.FlushDestroyed();
    EXPECT_EQ(log, Log{"wagon:exit:gate"}) << "the trigger itself going away ends its pairs";
    EXPECT_EQ(Step(), Log{});
    // Only the wagon's collider is left.
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST_F(PhysicsWorldTest, StepBeforeTheFrameEndsTreatsADestroyedObjectAsGone) {
    Box("gate", {0, 0}, {2, 2}, true);
    Collider& train = Circle("train", {0, 0}, 0.5f, false);
    Step();
    log.clear();
    scene.Destroy(train.Object());
    // Runs between Destroy and the flush, when the object still exists. The step must neither
    // report a stay for it nor lead to a second exit once the flush removes it.
    world.Step();
    scene.FlushDestroyed();
    EXPECT_EQ(log, Log{"gate:exit:train"});
    // The one hit is the gate; the train stood at the same place.
    EXPECT_EQ(world.Pick({0, 0}, PhysicsWorld::kAllLayers).size(), 1u);
}

TEST_F(PhysicsWorldTest, HandlerDeactivatingTheOtherObjectEndsThePairOnce) {
    Collider& feeder = Box("feeder", {0, 0}, {2, 2}, true);
    Circle("box", {0, 0}, 0.5f, false);
    Circle("late", {0.4f, 0}, 0.5f, false);
    // Deactivates each object from inside its own enter call, while the step is still reporting
    // pairs.
    feeder.Object().GetComponent<ContactLog>()->onContact = [](const std::string& kind,
                                                               Collider& other) {
        if (kind == "enter") {
            other.Object().SetActive(false);
        }
    };
    // The exit follows the enter at once, because the deactivation happens inside the handler.
    // Neither "box" nor "late" logs anything: each is inactive before its own call would come. The
    // second pair is still reported after the first has ended early.
    EXPECT_EQ(Step(), (Log{"feeder:enter:box", "feeder:exit:box", "feeder:enter:late",
                           "feeder:exit:late"}));
    EXPECT_EQ(Step(), Log{});
}

TEST_F(PhysicsWorldTest, PairsAreReportedInCreationOrderWhereverTheyLie) {
    Box("gate", {0, 0}, {10, 2}, true);
    // Created in the order c, a, b but lying from left to right as a, b, c, so an order taken from
    // position would give a different log.
    Circle("c", {4, 0}, 0.5f, false);
    Circle("a", {-4, 0}, 0.5f, false);
    Circle("b", {0, 0}, 0.5f, false);
    Box("second", {0, 0}, {1, 1}, true);
    // Keeps only the enters, since every pair also reports a stay in its first step.
    Log enters;
    for (const std::string& line : Step()) {
        if (line.find(":enter:") != std::string::npos) {
            enters.push_back(line);
        }
    }
    // Pairs are ordered by the object created first and then by the other one, so all pairs of the
    // gate come before the pair of b and "second". Two triggers also make a pair, as the gate and
    // "second" do. The small box reaches only 0.5 from the origin, so it misses c and a.
    EXPECT_EQ(enters, (Log{"gate:enter:c", "c:enter:gate", "gate:enter:a", "a:enter:gate",
                           "gate:enter:b", "b:enter:gate", "gate:enter:second", "second:enter:gate",
                           "b:enter:second", "second:enter:b"}));
}

TEST_F(PhysicsWorldTest, OnlyPairsWithATriggerOnCollidingLayersAreReported) {
    Box("wall", {0, 0}, {2, 2}, false);
    Box("floor", {0.5f, 0}, {2, 2}, false);
    EXPECT_EQ(Step(), Log{}) << "solid against solid";
    Box("sensor", {0, 0}, {1, 1}, true, 3);
    // Set for layers 3 and 0 and read back as 0 and 3: the setting holds for both orders.
    world.SetLayerCollision(3, 0, false);
    EXPECT_FALSE(world.LayersCollide(0, 3));
    EXPECT_EQ(Step(), Log{});
    world.SetLayerCollision(0, 3, true);
    // The sensor touches the wall and the floor: 2 pairs, each with an enter and a stay, each told
    // to 2 objects, makes 8 lines.
    EXPECT_EQ(Step().size(), 8u);
}

TEST_F(PhysicsWorldTest, ShapesTouchExactlyWithoutSkinOrTreeMargin) {
    struct Case {
        Vec2 at;
        bool touching;
    };
    // A 2x2 trigger at the origin and a 1x1 box whose left edge is at at.x - 0.5.
    const Case cases[] = {
        {{1.51f, 0}, false},  // 0.01 apart: inside Box2D's polygon skin
        {{1.55f, 0}, false},  // 0.05 apart: inside the tree's fattened boxes
        {{1.49f, 0}, true},  {{1.49f, 1.49f}, true}, {{1.51f, 1.49f}, false},
    };
    // The gate's sides lie at 1, so the other box touches while its centre is less than 1.5 away
    // on both axes.
    Collider& gate = Box("gate", {0, 0}, {2, 2}, true);
    Collider& other = Box("other", {9, 9}, {1, 1}, false);
    for (const Case& c : cases) {
        MoveTo(other, c.at);
        // AreTouching answers for the last step, so each new position needs one before it is
        // asked.
        Step();
        EXPECT_EQ(world.AreTouching(gate, other), c.touching) << c.at.x << ", " << c.at.y;
    }
}

// Shapes whose bounding boxes overlap but which do not touch, and the nearest ones that do.
TEST_F(PhysicsWorldTest, ShapesTouchExactlyWhereTheirBoundsOverlap) {
    struct Case {
        const char* what;
        Vec2 at;
        float rotation;
        bool touching;
    };
    // A 2x2 trigger at the origin turned by 45 degrees (its corners on the axes at 1.414), and
    // a circle of radius 0.2, or a 2x0.2 stick turned by -45 degrees (parallel to one edge).
    const Case circles[] = {
        {"in the bounds' corner", {1.2f, 1.2f}, 0, false},  // 0.7 from the edge
        {"near the edge", {0.85f, 0.85f}, 0, false},        // 0.202 from it
        {"at the edge", {0.8f, 0.8f}, 0, true},             // 0.131 from it
        {"past the corner", {1.65f, 0}, 0, false},          // 0.236 beyond the corner on +x
        {"on the corner", {1.6f, 0}, 0, true},
    };
    const Case sticks[] = {
        {"parallel, apart", {0.85f, 0.85f}, -45, false},  // 0.1 apart
        {"parallel, touching", {0.75f, 0.75f}, -45, true},
        {"across the corner", {1.5f, 0}, 0, true},
        // Turned by 20 degrees, 0.05 above the top corner: only the stick's own axis parts them.
        {"over the top corner", {-0.05f, 1.555f}, 20, false},
    };
    Collider& gate = Box("gate", {0, 0}, {2, 2}, true);
    // The turned edges lie at distance 1 from the origin along the diagonals. A circle at (0.85,
    // 0.85) is 1.202 from the origin, which leaves 0.202 to the edge, just over its radius of 0.2.
    gate.GetTransform().SetRotation(45);
    Collider& circle = Circle("circle", {9, 9}, 0.2f, false);
    for (const Case& c : circles) {
        MoveTo(circle, c.at);
        Step();
        EXPECT_EQ(world.AreTouching(gate, circle), c.touching) << c.what;
    }
    MoveTo(circle, {9, 9});
    // Half the stick's thickness is 0.1. Parallel to the edge at (0.75, 0.75), its centre is 1.061
    // out and its near side 0.961, inside the edge at 1; at (0.85, 0.85) the near side is at
    // 1.102, outside it.
    Collider& stick = Box("stick", {-9, -9}, {2, 0.2f}, false);
    for (const Case& c : sticks) {
        MoveTo(stick, c.at);
        stick.GetTransform().SetRotation(c.rotation);
        Step();
        EXPECT_EQ(world.AreTouching(gate, stick), c.touching) << c.what;
    }
}

TEST_F(PhysicsWorldTest, ShapesFollowRotationScaleAndOffset) {
    Collider& gate = Box("gate", {0, 0}, {2, 2}, true);
    // The probe's near edge is at 1.2: beyond the unturned gate's side at 1, but short of the
    // corner at 1.414 once the gate is turned by 45 degrees.
    Collider& probe = Circle("probe", {1.3f, 0}, 0.1f, false);
    gate.GetTransform().SetRotation(45);
    Step();
    EXPECT_TRUE(world.AreTouching(gate, probe)) << "the corner turns towards +x";
    gate.GetTransform().SetRotation(0);
    // Half the scale puts the side at 0.5, far from the probe.
    gate.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Step();
    EXPECT_FALSE(world.AreTouching(gate, probe));
    // The scale of 0.5 also applies to the offset, so the box is centred at 1.3 and covers 0.8 to
    // 1.8, where the probe is. With the offset unscaled it would begin at 2.1 and miss.
    gate.SetBox({2, 2}, {2.6f, 0});
    Step();
    EXPECT_TRUE(world.AreTouching(gate, probe)) << "offset scales with the object";
}

TEST_F(PhysicsWorldTest, ShapesFollowTheirParentsAndANewParent) {
    Box("gate", {0, 10}, {2, 2}, true);
    SceneObject& train = scene.CreateObject("train");
    SceneObject& carriage = scene.CreateObject("carriage", &train);
    // Puts the wagon at (10, 0), since its own local position is zero. Turning the train by 90
    // degrees swings it to (0, 10), the centre of the gate.
    carriage.GetTransform().SetLocalPosition({10, 0, 0});
    SceneObject& wagon = scene.CreateObject("wagon", &carriage);
    wagon.AddComponent<ContactLog>(log);
    wagon.AddComponent<Collider>(world).SetCircle(0.5f);
    EXPECT_EQ(Step(), Log{});
    train.GetTransform().SetRotation(90);
    EXPECT_EQ(Step(),
              (Log{"gate:enter:wagon", "wagon:enter:gate", "gate:stay:wagon", "wagon:stay:gate"}))
        << "turning the grandparent carries the wagon into the gate";
    SceneObject& siding = scene.CreateObject("siding");
    siding.GetTransform().SetPosition({30, 0, 0});
    // The wagon keeps its local position and not its place in the world: it jumps to the siding at
    // (30, 0), which is why it leaves the gate.
    wagon.SetParent(&siding);
    EXPECT_EQ(Step(), (Log{"gate:exit:wagon", "wagon:exit:gate"}));
    // Only the new parent moves, and the wagon follows it back into the gate.
    siding.GetTransform().SetPosition({0, 10, 0});
    EXPECT_EQ(Step(),
              (Log{"gate:enter:wagon", "wagon:enter:gate", "gate:stay:wagon", "wagon:stay:gate"}));
}

TEST_F(PhysicsWorldTest, PickHonoursTheMaskAndPutsTheNearestFirst) {
    constexpr int kContent = 4;
    constexpr int kScenery = 1;
    // Lies under all the other shapes but on its own layer, so the mask for kContent must leave it
    // out.
    Box("board", {0, 0}, {20, 20}, false, kScenery);
    Collider& engine = Box("engine", {1, 0}, {4, 2}, false, kContent);
    Collider& wagon = Box("wagon", {-0.2f, 0.1f}, {2, 2}, false, kContent);
    Circle("feeder", {0, 0}, 3, true, kContent);
    // All three content shapes cover the origin, so they are ordered by the distance to their
    // centres: 0 for the feeder, about 0.22 for the wagon and 1 for the engine.
    const std::vector<RayHit> hits = world.Pick({0, 0}, PhysicsWorld::LayerBit(kContent));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->Object().Name(), "feeder");
    EXPECT_EQ(hits[1].collider, &wagon);
    EXPECT_EQ(hits[2].collider, &engine);
    EXPECT_NEAR(hits[2].distance, 1.0f, 1e-5f);
    EXPECT_EQ(hits[2].point, (Vec3{0, 0, 0}));
    EXPECT_EQ(hits[2].normal, (Vec3{0, 0, 1}));
    // The last argument leaves triggers out, so the feeder is passed over although it is nearest.
    const auto nearestSolid = world.PickNearest({0, 0}, PhysicsWorld::LayerBit(kContent), false);
    ASSERT_TRUE(nearestSolid);
    EXPECT_EQ(nearestSolid->collider, &wagon);
    // Shifting the mask takes the board's layer out of it, so nothing is found although the board
    // lies under the point.
    EXPECT_FALSE(world.PickNearest({2.9f, 0.9f}, PhysicsWorld::LayerBit(kScenery) << 8));
    EXPECT_EQ(world.PickNearest({9, 9}, PhysicsWorld::kAllLayers)->collider->Object().Name(),
              "board");
}

// Beside a shape counts by the gap to its edge, not to its centre: a long box whose centre is
// far comes first when its side is nearest; a point inside a shape has no gap to it.
TEST_F(PhysicsWorldTest, PickWithinARadiusFindsShapesBesideThePointNearestEdgeFirst) {
    // Covers x from 0.5 to 1.5 and y from -1 to 11, so its side is 0.5 from the origin while its
    // centre is about 5.1 away.
    Collider& engine = Box("engine", {1, 5}, {1, 12}, false);
    Collider& box = Box("box", {0, 1}, {0.4f, 0.4f}, false);
    Collider& disc = Circle("disc", {-2, 0}, 1, false);
    // The gaps are 0.5 to the engine, 0.8 to the box (its lower side is at y 0.8) and 1.0 to the
    // disc (centre 2 away, radius 1), so a radius of 1.1 takes in all three.
    const std::vector<RayHit> hits = world.PickWithin({0, 0}, 1.1f, PhysicsWorld::kAllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &engine);
    EXPECT_NEAR(hits[0].gap, 0.5f, 1e-5f);
    EXPECT_NEAR(hits[0].distance, std::hypot(1.0f, 5.0f), 1e-5f);
    EXPECT_EQ(hits[1].collider, &box);
    EXPECT_NEAR(hits[1].gap, 0.8f, 1e-5f);
    EXPECT_EQ(hits[2].collider, &disc);
    EXPECT_NEAR(hits[2].gap, 1.0f, 1e-5f);
    // The disc's gap of 1.0 is now too wide.
    EXPECT_EQ(world.PickWithin({0, 0}, 0.9f, PhysicsWorld::kAllLayers).size(), 2u);
    EXPECT_TRUE(world.PickWithin({0, 0}, 0.4f, PhysicsWorld::kAllLayers).empty());
    // The point is inside the engine, so its gap is 0. The box ends at x 0.2, a gap of 0.8, and
    // the disc is more than 2 away.
    const std::vector<RayHit> inside = world.PickWithin({1, 1}, 0.9f, PhysicsWorld::kAllLayers);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].collider, &engine);
    EXPECT_EQ(inside[0].gap, 0);
    EXPECT_EQ(inside[1].collider, &box);
    // A pick of no radius is the plain pick.
    ASSERT_EQ(world.PickWithin({1, 1}, 0, PhysicsWorld::kAllLayers).size(), 1u);
    EXPECT_EQ(world.Pick({1, 1}, PhysicsWorld::kAllLayers).front().collider, &engine);
}

TEST_F(PhysicsWorldTest, PickSeesObjectsWhereTheyAreNowAndSkipsInactiveOnes) {
    Collider& train = Box("train", {0, 0}, {1, 1}, false);
    world.Step();
    MoveTo(train, {10, 0});
    // No step has run since the move, so a pick may not rely on where the last step saw the
    // shapes.
    EXPECT_TRUE(world.Pick({0, 0}, PhysicsWorld::kAllLayers).empty());
    EXPECT_EQ(world.Pick({10.4f, 0.4f}, PhysicsWorld::kAllLayers).size(), 1u);
    train.Object().SetActive(false);
    EXPECT_TRUE(world.Pick({10, 0}, PhysicsWorld::kAllLayers).empty());
}

TEST(PhysicsWorld, WorldGoingFirstLeavesItsCollidersHarmless) {
    Scene scene;
    // Held by a unique_ptr so that it can be destroyed before the scene, the reverse of the order
    // in the fixture.
    auto world = std::make_unique<PhysicsWorld>();
    Collider& c = scene.CreateObject("a").AddComponent<Collider>(*world);
    world.reset();
    // The collider must have been told that its world is gone, or it would keep a pointer to freed
    // memory.
    EXPECT_EQ(c.World(), nullptr);
    // Switching off and on would normally take the collider out of the world and put it back. Both
    // must do nothing to a world that no longer exists, and so must the scene's teardown at the
    // end of the test.
    c.Object().SetActive(false);
    c.Object().SetActive(true);
}

}  // namespace
}  // namespace engine
