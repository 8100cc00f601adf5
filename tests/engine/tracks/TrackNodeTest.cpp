// TrackNode: connections, their checks, and how nodes and paths let go of each other.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"

namespace engine {
namespace {

class TrackNodeTest : public ::testing::Test {
protected:
    // The side path starts at (0, 10, 0), the middle point of the main path, so the two can meet
    // in one node.
    TrackNodeTest() {
        main.SetPoints({{0, 0, 0}, {0, 10, 0}, {0, 20, 0}});
        side.SetPoints({{0, 10, 0}, {10, 10, 0}});
    }
    Scene scene;
    SplinePath& main = scene.CreateObject("main").AddComponent<SplinePath>();
    SplinePath& side = scene.CreateObject("side").AddComponent<SplinePath>();
    TrackNode& node = scene.CreateObject("junction").AddComponent<TrackNode>();
};

// A connection is recorded at both ends. The node returns and keeps its index, in order of adding,
// while the path lists the node, that index and the percent of the point, here 10 of 20 units.
TEST_F(TrackNodeTest, ConnectionsAreListedOnTheNodeAndOnTheirPaths) {
    EXPECT_EQ(node.AddConnection(main, 1), 0);
    EXPECT_EQ(node.AddConnection(side, 0), 1);
    ASSERT_EQ(node.Connections().size(), 2u);
    EXPECT_EQ(node.Connections()[1].path, &side);
    EXPECT_EQ(node.ConnectionIndexOf(side), 1);
    ASSERT_EQ(main.Nodes().size(), 1u);
    EXPECT_EQ(main.Nodes()[0].node, &node);
    EXPECT_EQ(main.Nodes()[0].connection, 0);
    EXPECT_NEAR(main.Nodes()[0].percent, 0.5, 1e-4);
    auto& junction = node.Object().AddComponent<JunctionSwitch>();
    junction.bridges.push_back({true, 0, Bridge::Direction::None, 1, Bridge::Direction::Forward});
    EXPECT_EQ(node.Object().GetComponent<JunctionSwitch>()->bridges.size(), 1u);
}

// The side path has points 0 and 1, so index 2 is just past the end. The error text must contain
// the names of both objects, so that the bad link can be found in a scene.
TEST_F(TrackNodeTest, AMissingPointIsRefusedNamingNodeAndPath) {
    try {
        node.AddConnection(side, 2);
        FAIL() << "a point outside the path was accepted";
    } catch (const std::out_of_range& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("junction"), std::string::npos) << message;
        EXPECT_NE(message.find("side"), std::string::npos) << message;
    }
    // A refused connection leaves no trace on either side; a half-made link would leave one object
    // pointing at another that knows nothing of it.
    EXPECT_TRUE(node.Connections().empty());
    EXPECT_TRUE(side.Nodes().empty());
}

// A destroyed path leaves a null entry in its slot instead of being erased, so the indices of
// other connections keep their meaning. Code that walks the connections has to expect null, as the
// node does here when it is itself destroyed afterwards and still leaves the main path.
TEST_F(TrackNodeTest, DestroyedNodeLeavesItsPathsAndDestroyedPathKeepsConnectionIndices) {
    node.AddConnection(main, 1);
    node.AddConnection(side, 0);
    scene.Destroy(side.Object());
    scene.FlushDestroyed();
    ASSERT_EQ(node.Connections().size(), 2u);
    EXPECT_EQ(node.Connections()[1].path, nullptr);
    EXPECT_EQ(node.Connections()[0].path, &main);
    scene.Destroy(node.Object());
    scene.FlushDestroyed();
    EXPECT_TRUE(main.Nodes().empty());
}

// The parent is inactive before its children are created, so they are destroyed without having
// been active; unlinking must not depend on that. Links are made both within the hidden tree and
// from the node outside it, which has to see its path become null.
TEST_F(TrackNodeTest, MapDestroyedBeforeItWasEverShownLeavesNoLinksBehind) {
    SceneObject& hidden = scene.CreateObject("next map");
    hidden.SetActive(false);
    SplinePath& trail = scene.CreateObject("trail", &hidden).AddComponent<SplinePath>();
    trail.SetPoints({{0, 0, 0}, {0, 10, 0}});
    TrackNode& start = scene.CreateObject("start", &hidden).AddComponent<TrackNode>();
    start.AddConnection(trail, 0);
    node.AddConnection(trail, 1);
    scene.Destroy(hidden);
    scene.FlushDestroyed();
    EXPECT_EQ(node.Connections()[0].path, nullptr);
    // The surviving node must remain usable next to its null entry: it takes another path and lets
    // go of it on its own destruction.
    node.AddConnection(main, 0);
    scene.Destroy(node.Object());
    scene.FlushDestroyed();
    EXPECT_TRUE(main.Nodes().empty());
}

}  // namespace
}  // namespace engine
