// Scene objects: lifecycle hooks, checked handles, deferred destruction, parents and order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
namespace {

// Writes every hook it gets into a log shared by the test, tagged with its owner. The log is held
// by reference, so tests declare it before the scene and it is destroyed after it.
struct Recorder : SceneBehaviour {
    explicit Recorder(std::vector<std::string>& log, std::string tag) : log(log), tag(tag) {}
    void OnCreate() override { log.push_back(tag + ":create"); }
    void OnEnable() override { log.push_back(tag + ":enable"); }
    void OnStart() override { log.push_back(tag + ":start"); }
    void Update() override { log.push_back(tag + ":update"); }
    void OnDisable() override { log.push_back(tag + ":disable"); }
    void OnDestroy() override { log.push_back(tag + ":destroy"); }
    std::vector<std::string>& log;
    std::string tag;
};

TEST(Scene, HooksRunInLifecycleOrder) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    object.AddComponent<Recorder>(log, "a");
    // The first update gives both the start and an update, the second just an update.
    scene.UpdateBehaviours();
    scene.UpdateBehaviours();
    scene.Destroy(object);
    // The object is destroyed but not flushed yet, and this pass must not update it any more.
    scene.UpdateBehaviours();
    scene.FlushDestroyed();
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update",
                                             "a:update", "a:disable", "a:destroy"}));
}

TEST(Scene, HandleReadsEmptyOnceDestroyedEvenWhenSlotIsReused) {
    Scene scene;
    SceneObject& first = scene.CreateObject("first");
    ObjectHandle handle = first.Handle();
    EXPECT_EQ(handle.Get(), &first);
    scene.Destroy(first);
    EXPECT_FALSE(handle) << "reads empty from the moment it is destroyed";
    scene.FlushDestroyed();
    // Created after the flush, so it may be given the place of the first object. The old handle
    // must not take it for its own.
    SceneObject& second = scene.CreateObject("second");
    EXPECT_FALSE(handle) << "a reused slot must not revive an old handle";
    EXPECT_TRUE(second.Handle());
}

TEST(Scene, DeactivatingParentDisablesChildrenAndActiveChildComesBack) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject& parent = scene.CreateObject("p");
    SceneObject& child = scene.CreateObject("c", &parent);
    SceneObject& hidden = scene.CreateObject("h", &parent);
    child.AddComponent<Recorder>(log, "c");
    // Switched off before it gets its component, so "h" never becomes active and no hook of it is
    // logged, not even when the parent comes back.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(log, "h");
    log.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // A child keeps its own flag while its parent is off, and that flag decides whether it comes
    // back.
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:enable"}));
}

TEST(Scene, DestroyDisablesEveryComponentOfTheSubtree) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject& parent = scene.CreateObject("p");
    parent.AddComponent<Recorder>(log, "p1");
    parent.AddComponent<Recorder>(log, "p2");
    scene.CreateObject("c", &parent).AddComponent<Recorder>(log, "c");
    log.clear();
    scene.Destroy(parent);
    // Destroy disables at once, the parent's components in the order they were added and then the
    // child's; the destroy hooks wait for the flush.
    EXPECT_EQ(log, (std::vector<std::string>{"p1:disable", "p2:disable", "c:disable"}));
    scene.FlushDestroyed();
    EXPECT_EQ(log.size(), 6u) << "then each is destroyed";
}

TEST(Scene, ComponentOfInactiveObjectIsCreatedOnFirstActivation) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject& object = scene.CreateObject("o");
    object.SetActive(false);
    object.AddComponent<Recorder>(log, "o");
    // Adding to an inactive object runs no hook at all, so even the create step is put off.
    EXPECT_TRUE(log.empty());
    object.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"o:create", "o:enable"}));
}

TEST(Scene, DestroyTakesChildrenAndRemovesFromParent) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("p");
    SceneObject& child = scene.CreateObject("c", &parent);
    SceneObject& grandchild = scene.CreateObject("g", &child);
    ObjectHandle g = grandchild.Handle();
    scene.Destroy(child);
    scene.FlushDestroyed();
    EXPECT_FALSE(g);
    EXPECT_TRUE(parent.Children().empty());
    // Only "p" is left: the grandchild went with its parent although Destroy was called for the
    // child alone.
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST(Scene, SiblingOrderAndLastSibling) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("p");
    SceneObject& a = scene.CreateObject("a", &parent);
    SceneObject& b = scene.CreateObject("b", &parent);
    SceneObject& c = scene.CreateObject("c", &parent);
    // a, b, c becomes b, c, a; setting c to index 0 then gives c, b, a.
    a.SetAsLastSibling();
    EXPECT_EQ(parent.Children(), (std::vector<SceneObject*>{&b, &c, &a}));
    c.SetSiblingIndex(0);
    EXPECT_EQ(c.SiblingIndex(), 0);
    EXPECT_EQ(parent.Find("a"), &a);
}

TEST(Scene, WorldTransformThroughParents) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("p");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(90);
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = scene.CreateObject("c", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The parent's scale, rotation and position apply in that order: (1, 0) doubled is (2, 0),
    // turned by 90 degrees (0, 2), moved by 10 along x (10, 2).
    const Vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    // The way back: (10, 4) less the parent's position is (0, 4), turned back (4, 0), halved (2,
    // 0).
    child.GetTransform().SetPosition({10, 4, 0});
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 2, 1e-5);
    SceneObject& other = scene.CreateObject("o");
    // True keeps the world position. The new parent has a default transform, so the local position
    // becomes the world one, with y 4.
    child.SetParent(&other, true);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 4, 1e-5);
}

TEST(Scene, ComponentsAddedDuringUpdateStartNextFrame) {
    std::vector<std::string> log;
    struct Spawner : SceneBehaviour {
        explicit Spawner(std::vector<std::string>& log) : log(log) {}
        void Update() override {
            // Spawns once only, so the second update adds no other "late" object to the log.
            if (!spawned) {
                spawned = true;
                GetScene().CreateObject("late").AddComponent<Recorder>(log, "late");
            }
        }
        std::vector<std::string>& log;
        bool spawned = false;
    };
    Scene scene;
    scene.CreateObject("s").AddComponent<Spawner>(log);
    scene.UpdateBehaviours();
    // Created and enabled within the running update, but neither started nor updated until the
    // next one.
    EXPECT_EQ(log, (std::vector<std::string>{"late:create", "late:enable"}));
    scene.UpdateBehaviours();
    EXPECT_EQ(log.back(), "late:update");
}

TEST(Scene, InactiveAncestorStopsUpdatesUntilItComesBack) {
    using Log = std::vector<std::string>;
    Log log;
    Scene scene;
    SceneObject& grandparent = scene.CreateObject("g");
    SceneObject& parent = scene.CreateObject("p", &grandparent);
    SceneObject& child = scene.CreateObject("c", &parent);
    child.AddComponent<Recorder>(log, "c");
    SceneObject& hidden = scene.CreateObject("h");
    hidden.SetActive(false);
    scene.UpdateBehaviours();
    log.clear();
    grandparent.SetActive(false);
    scene.UpdateBehaviours();
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The grandparent's switch reaches the grandchild, and the update pass adds nothing to the
    // log.
    EXPECT_EQ(log, Log{"c:disable"});
    grandparent.SetActive(true);
    scene.UpdateBehaviours();
    EXPECT_TRUE(child.ActiveInHierarchy());
    // No second "c:start": coming back enables a component without starting it again.
    EXPECT_EQ(log, (Log{"c:disable", "c:enable", "c:update"}));
    log.clear();
    // Moving under an inactive parent has the same effect as being switched off, and moving back
    // the same as being switched on.
    parent.SetParent(&hidden);
    scene.UpdateBehaviours();
    EXPECT_FALSE(child.ActiveInHierarchy()) << "moved under an inactive object";
    parent.SetParent(&grandparent);
    scene.UpdateBehaviours();
    EXPECT_EQ(log, (Log{"c:disable", "c:enable", "c:update"}));
}

TEST(Scene, UpdatesKeepCreationOrderWhateverTheOrderOfActivation) {
    using Log = std::vector<std::string>;
    Log log;
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    SceneObject& c = scene.CreateObject("c");
    for (SceneObject* object : {&a, &b, &c}) {
        object->AddComponent<Recorder>(log, object->Name());
    }
    scene.UpdateBehaviours();
    c.SetActive(false);
    a.SetActive(false);
    scene.UpdateBehaviours();
    // Switched on in the order c, a, with b active throughout. The updates still have to come as
    // a, b, c.
    c.SetActive(true);
    a.SetActive(true);
    log.clear();
    scene.UpdateBehaviours();
    EXPECT_EQ(log, (Log{"a:update", "b:update", "c:update"}));
}

TEST(Scene, ComponentEnabledDuringTheFrameIsUpdatedOnlyIfItComesLater) {
    using Log = std::vector<std::string>;
    struct Enabler : SceneBehaviour {
        void Update() override {
            for (SceneBehaviour* target : targets) {
                target->SetEnabled(true);
            }
        }
        std::vector<SceneBehaviour*> targets;
    };
    Log log;
    Scene scene;
    Recorder& early = scene.CreateObject("e").AddComponent<Recorder>(log, "e");
    // Created between the other two, so one of its targets has its turn before it and the other
    // after it.
    Enabler& enabler = scene.CreateObject("x").AddComponent<Enabler>();
    Recorder& late = scene.CreateObject("l").AddComponent<Recorder>(log, "l");
    scene.UpdateBehaviours();
    // Disabled after a first update, so both have started and no start hook turns up in the logs
    // below.
    early.SetEnabled(false);
    late.SetEnabled(false);
    enabler.targets = {&late, &early};
    log.clear();
    scene.UpdateBehaviours();
    // The enable hooks run at once, in the order of the targets. "l" still has its turn in this
    // pass, but that of "e" is over, so it waits for the next one.
    EXPECT_EQ(log, (Log{"l:enable", "e:enable", "l:update"}));
    log.clear();
    scene.UpdateBehaviours();
    EXPECT_EQ(log, (Log{"e:update", "l:update"}));
}

TEST(Scene, ComponentWithoutUpdateStartsOnceWhenFirstActive) {
    // Has no Update of its own, so its start can't hang on being in the list of things to update.
    struct Starter : SceneBehaviour {
        void OnStart() override { ++starts; }
        int starts = 0;
    };
    Scene scene;
    SceneObject& object = scene.CreateObject("s");
    object.SetActive(false);
    Starter& starter = object.AddComponent<Starter>();
    // An update while the object is inactive must not use up the one start.
    scene.UpdateBehaviours();
    EXPECT_EQ(starter.starts, 0);
    object.SetActive(true);
    scene.UpdateBehaviours();
    object.SetActive(false);
    object.SetActive(true);
    scene.UpdateBehaviours();
    EXPECT_EQ(starter.starts, 1);
}

TEST(Scene, NonPersistentRootsGoPersistentStay) {
    Scene scene;
    SceneObject& keep = scene.CreateObject("keep");
    // Marks a root to outlive DestroyNonPersistent, which takes the other root at the flush.
    scene.SetPersistent(keep);
    scene.CreateObject("level");
    scene.DestroyNonPersistent();
    scene.FlushDestroyed();
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.FindObject("keep"), &keep);
}

}  // namespace
}  // namespace engine
