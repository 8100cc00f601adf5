// Templates: a tree of objects with components from JSON, and a bad template leaves nothing.
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {
namespace {

// Builds scene objects from JSON templates and checks both the finished tree and the refusals. Tag
// is a small component with a text and a link to another object; MakeRegistry teaches the builder
// to make it from its JSON fields. A link is only noted while the tree is being built and resolved
// later, so it may point to an object further down. When a build fails, it returns null, fills in
// the error and must leave the scene empty.
struct Tag : SceneBehaviour {
    std::string text;
    SceneObject* link = nullptr;
};

ComponentRegistry MakeRegistry() {
    ComponentRegistry registry;
    registry.Register("Tag", [](SceneObject& o, const Json& json, TemplateBuilder& b) {
        FieldReader fields = FieldReader::Component(json);
        Tag& tag = o.AddComponent<Tag>();
        tag.text = fields.Text("text");
        if (fields.Has("link")) {
            const std::string path = fields.Text("link");
            // The path may name an object that does not exist yet, so the lookup is put off. The
            // path is captured by value because it is gone when this block ends; the tag and the
            // builder are captured by reference and must still be alive when the deferred call
            // runs.
            b.Defer([&tag, &b, path] { tag.link = &b.Resolve(path); });
        }
        fields.Finish();
    });
    return registry;
}

TEST(TemplateBuilder, BuildsTreeWithTransformsAndLateReferences) {
    Scene scene;
    ComponentRegistry registry = MakeRegistry();
    TemplateBuilder builder(scene, registry);
    // The root's link points to a grandchild. Link paths start below the root, so B is "A/B" and
    // not "Root/A/B".
    const Json node =
        Json::parse(R"({"name": "Root", "components": [{"type": "Tag", "link": "A/B"}],
        "children": [{"name": "A", "position": [1, 2], "children": [
            {"name": "B", "active": false, "layer": 31, "components": [{"type": "Tag", "text": "hi"}]}]}]})");
    std::string error;
    SceneObject* root = builder.Build(node, nullptr, "Test", &error);
    ASSERT_NE(root, nullptr) << error;
    SceneObject* b = root->Find("A/B");
    ASSERT_NE(b, nullptr);
    // Holds only if the link was resolved after B had been made, and to the same object that Find
    // returns.
    EXPECT_EQ(root->GetComponent<Tag>()->link, b);
    EXPECT_EQ(b->GetComponent<Tag>()->text, "hi");
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->Layer(), 31);
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(root->Find("A")->GetTransform().LocalPosition(), (Vec3{1, 2, 0}));
}

TEST(TemplateBuilder, BadTemplatesNameTheObjectAndLeaveNothing) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The faults strike at different stages. An unknown component on a child is met when its
    // parent R is part of the tree, and the path in the message, "R/X", includes the root. The
    // missing link shows only when the deferred lookup runs, after R has received its Tag, so
    // objects already made have to be taken away again.
    const Case cases[] = {
        {R"({"name": "R", "children": [{"name": "X", "components": [{"type": "Nope"}]}]})",
         "Test: object \"R/X\": unknown component \"Nope\""},
        {R"({"name": "R", "position": "up"})",
         "Test: object \"R\": field \"position\" needs a list of 2 or 3 numbers, found string "
         "\"up\""},
        {R"({"name": "R", "components": [{"type": "Tag", "link": "Missing"}]})",
         "Test: no object at \"Missing\""},
        {R"([1, 2])", "Test: the template is not a JSON object"},
        // A layer no int holds, or no whole number, is refused; colliders check their range.
        {R"({"name": "R", "layer": 1e20})",
         "Test: object \"R\": field \"layer\" needs a whole number, found number 1e+20"},
        {R"({"name": "R", "children": [{"name": "X", "layer": -1e20}]})",
         "Test: object \"R/X\": field \"layer\" needs a whole number, found number -1e+20"},
        {R"({"name": "R", "layer": 2.5})",
         "Test: object \"R\": field \"layer\" needs a whole number, found number 2.5"},
    };
    for (const Case& c : cases) {
        // Each case gets a scene of its own, so an object left behind is counted against the
        // template that left it.
        Scene scene;
        ComponentRegistry registry = MakeRegistry();
        TemplateBuilder builder(scene, registry);
        std::string error;
        EXPECT_EQ(builder.Build(Json::parse(c.json), nullptr, "Test", &error), nullptr);
        EXPECT_EQ(error, c.message);
        // Objects waiting to be destroyed are dealt with first, so the count shows only what the
        // failed build really left.
        scene.FlushDestroyed();
        EXPECT_EQ(scene.ObjectCount(), 0u) << c.json;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Built in memory, so no parser limited its depth: before, the builder recursed once an object
// and a deep enough tree overflowed the stack.
TEST(TemplateBuilder, ATreeDeeperThanTheLimitIsRefusedAndLeavesNothing) {
    Scene scene;
    ComponentRegistry registry = MakeRegistry();
    TemplateBuilder builder(scene, registry);
    Json deep = Json::object({{"name", "Leaf"}});
    // The tree grows from the leaf outwards, each turn moving the previous tree into a new
    // parent's list of children. It ends 100001 objects deep, against a limit of 32.
    for (int i = 0; i < 100000; ++i) {
        deep = Json::object({{"name", "N"}, {"children", Json::array({std::move(deep)})}});
    }
    std::string error;
    EXPECT_EQ(builder.Build(deep, nullptr, "Deep", &error), nullptr);
    // Every object but the innermost is called "N", so the message names an object above the leaf,
    // and without a path thousands of names long.
    EXPECT_EQ(error, "Deep: object \"N\" holds objects more than 32 levels deep");
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), 0u);

    // The check builds and takes away a sound tree without a hook running.
    const Json sound = Json::parse(R"({"name": "Root", "children": [{"name": "A"}]})");
    // Checking needs no parent and returns no object; the scene must be empty straight afterwards,
    // here without a flush.
    EXPECT_TRUE(builder.Check(sound, "Sound", &error)) << error;
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
}  // namespace engine
