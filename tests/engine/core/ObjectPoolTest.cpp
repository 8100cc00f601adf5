// ObjectPool: first-in-first-out order, growth on demand, parking and disposal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// A pooled component with a bit of state of its own, to show what the pool leaves alone.
struct Crate : engine::SceneBehaviour {
    int load = 0;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The container stands away from the origin, so a copy parked at its place can be told from
    // one that merely has a default position.
    ObjectPoolTest() { container.GetTransform().SetPosition({7, 3, 0}); }

    PoolData<Crate> Data(int size) {
        // The factory holds `this` and uses the fixture's scene and counter. The pools are locals
        // of the tests, so they are gone before the fixture is.
        return {size, &container.GetTransform(), [this](engine::SceneObject* parent) -> Crate& {
                    // Counted before the name is made, so the first copy is "crate1" and a name's
                    // number tells when the copy was built. The counter runs on across all pools
                    // of one test.
                    ++built;
                    return scene.CreateObject("crate" + std::to_string(built), parent)
                        .AddComponent<Crate>();
                }};
    }

    engine::Scene scene;
    // Bound to an object the scene owns, so `scene` has to be declared first: members are
    // initialised in the order of declaration.
    engine::SceneObject& container = scene.CreateObject("pool");
    int built = 0;
};

TEST_F(ObjectPoolTest, MakesItsInitialCopiesInactiveUnderTheContainer) {
    ObjectPool<Crate> pool(Data(3));
    // Count is the number of copies waiting in the queue and Size the number the pool has made;
    // they agree only while nothing is handed out.
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.Size(), 3);
    EXPECT_EQ(pool.Container(), &container.GetTransform());
    ASSERT_EQ(container.Children().size(), 3u);
    for (const engine::SceneObject* copy : container.Children()) {
        EXPECT_FALSE(copy->ActiveSelf()) << copy->Name();
    }
    EXPECT_EQ(ObjectPool<Crate>(Data(0)).Count(), 0);
}

TEST_F(ObjectPoolTest, HandsOutInCreationOrderThenMakesOneMore) {
    ObjectPool<Crate> pool(Data(3));
    std::vector<std::string> names;
    // Four takes from three copies: the last finds the queue empty and makes "crate4", which
    // raises Size to 4 and never enters the queue.
    for (int i = 0; i < 4; ++i) {
        names.push_back(pool.GetElement().Object().Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"crate1", "crate2", "crate3", "crate4"}));
    EXPECT_EQ(pool.Size(), 4);
    EXPECT_EQ(pool.Count(), 0);
    // Finding it by name under the container also shows that a copy made on demand gets the same
    // parent as the first ones.
    EXPECT_FALSE(container.Find("crate4")->ActiveSelf()) << "a new copy is inactive";
}

TEST_F(ObjectPoolTest, AReturnedCopyComesBackAfterEveryCopyQueuedBeforeIt) {
    ObjectPool<Crate> pool(Data(3));
    Crate& first = pool.GetElement();
    pool.ReturnElementToPool(first);
    // The queue is now crate2, crate3, crate1. Listing it takes nothing out, as the three takes
    // below show.
    std::vector<Crate*> queued = pool.ListOfElements();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued.back(), &first);
    EXPECT_NE(&pool.GetElement(), &first);
    EXPECT_NE(&pool.GetElement(), &first);
    EXPECT_EQ(&pool.GetElement(), &first);
    EXPECT_EQ(pool.Size(), 3);
}

// The names handed out by a script of takes (true) and returns of the oldest copy out (false).
std::vector<std::string> Play(ObjectPool<Crate>& pool, const std::vector<bool>& script) {
    std::vector<std::string> names;
    // Copies now in use, the oldest first.
    std::vector<Crate*> out;
    for (const bool take : script) {
        if (take) {
            out.push_back(&pool.GetElement());
            names.push_back(out.back()->Object().Name());
        } else {
            // A script may return only what it has taken: front() of an empty vector is undefined,
            // so each false needs an earlier true still out.
            pool.ReturnElementToPool(*out.front());
            out.erase(out.begin());
        }
    }
    // Whatever is still out goes back, so each play ends with the full queue, though in an order
    // that depends on the script.
    for (Crate* crate : out) {
        pool.ReturnElementToPool(*crate);
    }
    return names;
}

TEST_F(ObjectPoolTest, AfterRestoreOrderAUsedPoolHandsOutAsAFreshOneDid) {
    // On a fresh pool of three: take 1 and 2, return 1, take 3 and 1, make 4, return 2, take 2,
    // make 5.
    const std::vector<bool> script = {true, true, false, true, true, true, false, true, true};
    ObjectPool<Crate> pool(Data(3));
    const std::vector<std::string> fresh = Play(pool, script);
    ASSERT_EQ(pool.Size(), 5) << "the script makes two copies on demand";
    const std::vector<std::string> expected = {"crate1", "crate2", "crate3", "crate1",
                                               "crate4", "crate2", "crate5"};
    ASSERT_EQ(fresh, expected);
    for (const std::vector<bool>& other :
         {std::vector<bool>{true, true, true, true, true, false, false, true},
          std::vector<bool>{true, false, true, false, true}}) {
        Play(pool, other);
        // Plain creation order wouldn't do. With 3, 4, 5 queued and 1 returned behind them, the
        // fourth take would give crate4 where the fresh pool gave crate1. The spares have to wait
        // until the first three are used up.
        pool.RestoreOrder();
        EXPECT_EQ(pool.Count(), 5);
        EXPECT_EQ(Play(pool, script), fresh);
        EXPECT_EQ(pool.Size(), 5) << "the spares serve where a fresh pool made copies";
    }
}

TEST_F(ObjectPoolTest, TakeDirtyReturnTakeAgainGivesTheCopyBackAsItWasLeft) {
    ObjectPool<Crate> pool(Data(1));
    Crate& crate = pool.GetElement();
    crate.Object().SetActive(true);
    crate.load = 5;
    // Moved off the container's place, so that the parking below has something to change.
    crate.GetTransform().SetPosition({1, 1, 0});
    // This free function also puts the copy back at the container's position, {7, 3, 0} from the
    // fixture.
    ReturnToPool(pool, crate);
    EXPECT_EQ(crate.GetTransform().Position(), (engine::Vec3{7, 3, 0})) << "parked";
    Crate& again = pool.GetElement();
    EXPECT_EQ(&again, &crate);
    EXPECT_EQ(again.load, 5) << "resetting is the owner's disable step, not the pool's";
    // Neither the return nor the take touches the active flag, so whoever returns a copy has to
    // switch it off.
    EXPECT_TRUE(again.Object().ActiveSelf());
    EXPECT_EQ(pool.Size(), 1);
}

TEST_F(ObjectPoolTest, DisposeDestroysOnlyQueuedCopiesAtTheFrameEndOrAtOnce) {
    ObjectPool<Crate> pool(Data(3));
    Crate& handedOut = pool.GetElement();
    // Four objects: the container and its three copies. The two queued ones go, the one handed out
    // stays.
    const std::size_t before = scene.ObjectCount();
    // With false the queue is empty at once, but the objects live on until the scene flushes its
    // destroyed ones.
    pool.DisposeImmediatePool(false);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(container.Children().size(), 3u) << "still there until the frame ends";
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), before - 2);
    ASSERT_EQ(container.Children().size(), 1u);
    EXPECT_EQ(container.Children()[0], &handedOut.Object());

    // The pool still takes copies back after a disposal. With true the copy is gone from the
    // container without a flush.
    pool.ReturnElementToPool(handedOut);
    pool.DisposeImmediatePool(true);
    EXPECT_TRUE(container.Children().empty());
}

TEST_F(ObjectPoolTest, ACopyDestroyedWhileQueuedIsNeverHandedOut) {
    ObjectPool<Crate> pool(Data(2));
    // Destroyed through the scene, without telling the pool, which still has the copy in its
    // queue.
    scene.Destroy(*container.Find("crate1"));
    scene.FlushDestroyed();
    EXPECT_EQ(pool.ListOfElements().size(), 1u);
    EXPECT_EQ(pool.GetElement().Object().Name(), "crate2");
    EXPECT_EQ(pool.GetElement().Object().Name(), "crate3");
    // Two copies at the start and one made on demand: the destroyed one still counts.
    EXPECT_EQ(pool.Size(), 3);
}

TEST_F(ObjectPoolTest, QueueGrowsPastItsFirstCapacityKeepingOrder) {
    ObjectPool<Crate> pool(Data(2));
    std::vector<Crate*> taken;
    // Three of the five are made on demand, so the queue later has to hold five copies where it
    // began with two.
    for (int i = 0; i < 5; ++i) {
        taken.push_back(&pool.GetElement());
    }
    for (Crate* crate : taken) {
        pool.ReturnElementToPool(*crate);
    }
    EXPECT_EQ(pool.ListOfElements(), taken);
    for (Crate* crate : taken) {
        EXPECT_EQ(&pool.GetElement(), crate);
    }
}

// A pool handed on by moving leaves an empty pool behind that still works: it has nothing
// queued and makes a new copy when asked.
TEST_F(ObjectPoolTest, AMovedFromPoolIsEmptyAndStillMakesCopies) {
    using Pool = ObjectPool<Crate>;
    struct Case {
        const char* name;
        std::function<Pool(Pool&)> move;
    };
    const Case cases[] = {
        {"constructed", [](Pool& from) { return Pool(std::move(from)); }},
        {"assigned",
         [this](Pool& from) {
             // The target already has a copy of its own. After the assignment its Size is 3 and
             // not 4, so the counts are replaced and not added up.
             Pool to(Data(1));
             to = std::move(from);
             return to;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pool from(Data(3));
        Crate& handedOut = from.GetElement();
        Pool to = c.move(from);
        EXPECT_EQ(to.Count(), 2);
        EXPECT_EQ(to.Size(), 3);
        EXPECT_EQ(from.Count(), 0);
        EXPECT_EQ(from.Size(), 0);
        EXPECT_TRUE(from.ListOfElements().empty());
        // Read after the move, since the assigned case builds one more copy for its target.
        const int before = built;
        // The emptied pool can still build, so moving must leave it its container and its way of
        // making copies.
        Crate& fresh = from.GetElement();
        EXPECT_EQ(built, before + 1) << "a new copy, not one the other pool holds";
        EXPECT_FALSE(fresh.Object().ActiveSelf());
        EXPECT_EQ(from.Size(), 1);
        EXPECT_EQ(from.Count(), 0);
        // This copy was taken before the move and is counted in the other pool's Size, yet this
        // pool queues it and hands it out, and the other one's queue stays as it was.
        from.ReturnElementToPool(handedOut);
        EXPECT_EQ(&from.GetElement(), &handedOut);
        EXPECT_EQ(to.ListOfElements().size(), 2u);
    }
}

}  // namespace
}  // namespace engine
