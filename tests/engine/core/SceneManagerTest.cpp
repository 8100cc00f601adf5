// Scenes and template instances read from JSON text: the same objects and the same messages as
// the files they would be read from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ads/RegisterAdsComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiComponents.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Each object's path from the root with its number of components, depth first.
void Describe(const SceneObject& object, const std::string& path, std::vector<std::string>& out) {
    // Values such as colours and positions aren't part of the line, so equal trees mean the same
    // names, nesting, layers and component counts, no more.
    out.push_back(path + " " + std::to_string(object.Components().size()) + " layer " +
                  std::to_string(object.Layer()));
    for (const SceneObject* child : object.Children()) {
        // Children are visited in sibling order, so a changed order makes two trees differ.
        Describe(*child, path + "/" + child->Name(), out);
    }
}

std::vector<std::string> TreeOf(const SceneObject& root) {
    std::vector<std::string> tree;
    Describe(root, root.Name(), tree);
    return tree;
}

class SceneManagerText : public ::testing::Test {
protected:
    tests::TempFolder folder{"scenes"};
    ComponentRegistry registry;
    Scene scene;

    SceneManagerText() {
        // The templates name their components by type, so the types have to be in the registry
        // before a test reads one.
        RegisterUiComponents(registry);
        RegisterAdsComponents(registry);
    }

    // `text` as the asset at resource path `path`; its file.
    std::string Write(const std::string& path, const std::string& text) {
        // The extension is added to the resource path as text, so callers pass "Views/Broken" just
        // as a manager is asked for it.
        const std::filesystem::path file = folder.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before a test reads the file. An earlier file of that name is overwritten.
        std::ofstream(file) << text;
        return file.string();
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SceneManagerText, AShippedViewFromItsTextIsTheViewFromItsFile) {
    const ResourceStore shipped(RAILBOX_ASSETS_DIR);
    const SceneManager scenes(scene, shipped, registry);
    const std::string path = "Views/RewardedVideoOverlay";
    std::string error;
    const SceneObject* fromFile = scenes.Instantiate(path, nullptr, &error);
    ASSERT_NE(fromFile, nullptr) << error;
    const std::string file = shipped.FileOf(path).string();
    // The file's path goes along with the text because it stands at the front of error messages.
    const SceneObject* fromText = scenes.InstantiateText(Read(file), file, nullptr, &error);
    ASSERT_NE(fromText, nullptr) << error;
    EXPECT_EQ(TreeOf(*fromText), TreeOf(*fromFile));
    // Guards the comparison above, which two trees cut down to their root would pass as well.
    EXPECT_GT(TreeOf(*fromText).size(), 5u);
}

TEST_F(SceneManagerText, ABrokenTemplateTextIsRefusedAsItsFileIs) {
    const ResourceStore store(folder.Path());
    const SceneManager scenes(scene, store, registry);
    // One text each for a number that doesn't fit a layer, a wrong component field, JSON that
    // breaks off, and a number beyond the range of a double, which ends near 1.8e308.
    const std::string texts[] = {
        R"({"name": "Overlay", "children": [{"name": "Bar", "layer": 1e20}]})",
        R"({"name": "Overlay", "components": [{"type": "Image", "color": "red"}]})",
        R"({"name": "Overlay", )",
        R"({"name": "Overlay", "position": [1e500, 0]})",
    };
    for (const std::string& text : texts) {
        const std::string file = Write("Views/Broken", text);
        std::string fileError;
        std::string textError;
        EXPECT_EQ(scenes.InstantiateText(text, file, nullptr, &textError), nullptr) << text;
        // A fresh manager each time: a manager keeps a template it read.
        EXPECT_EQ(
            SceneManager(scene, store, registry).Instantiate("Views/Broken", nullptr, &fileError),
            nullptr);
        EXPECT_EQ(textError, fileError);
        // rfind with position 0 can match only at the very start, so the message has to begin with
        // the file.
        EXPECT_EQ(textError.rfind(file + ": ", 0), 0u) << textError;
    }
    // Objects begun before a fault was found may still await destruction; after the flush nothing
    // half built may be left.
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneManagerText, ASceneFromItsTextIsTheSceneFromItsFile) {
    const ResourceStore store(folder.Path());
    SceneManager scenes(scene, store, registry);
    const std::string text = R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}],
         "children": [{"name": "Bar", "layer": 5, "components": [{"type": "Image"}]}]},
        {"name": "Second"}]})";
    // LoadSceneNow is given the bare name "Small" and finds it under "Scenes/", so the file has to
    // be written there.
    const std::string file = Write("Scenes/Small", text);
    std::string error;
    ASSERT_TRUE(scenes.LoadSceneNow("Small", &error)) << error;
    // Kept as strings, because loading the scene again replaces these objects.
    const std::vector<std::string> fromFile = TreeOf(*scene.FindObject("Canvas"));
    ASSERT_TRUE(scenes.LoadSceneText("Small", text, file, &error)) << error;
    EXPECT_EQ(TreeOf(*scene.FindObject("Canvas")), fromFile);
    EXPECT_EQ(scenes.ActiveSceneName(), "Small");
    scene.FlushDestroyed();
    // Canvas, Bar and Second make 3; it would be 6 if the second load had added to the first.
    EXPECT_EQ(scene.ObjectCount(), 3u) << "the scene read again replaced the first";
}

TEST_F(SceneManagerText, ABrokenSceneTextIsRefusedAsItsFileIs) {
    const ResourceStore store(folder.Path());
    SceneManager scenes(scene, store, registry);
    // Apart from the bad layer, these break the outer shape: "objects" that is no list, a document
    // that is no object, and JSON that breaks off.
    const std::string texts[] = {
        R"({"objects": [{"name": "Bar", "layer": 1e20}]})",
        R"({"objects": {"name": "Bar"}})",
        R"([1, 2])",
        R"({"objects": [)",
    };
    for (const std::string& text : texts) {
        const std::string file = Write("Scenes/Broken", text);
        std::string fileError;
        std::string textError;
        EXPECT_FALSE(scenes.LoadSceneText("Broken", text, file, &textError)) << text;
        EXPECT_FALSE(scenes.LoadSceneNow("Broken", &fileError));
        EXPECT_EQ(textError, fileError);
        // Weaker than the check for templates: the file has to be named, but the message may have
        // something in front of it.
        EXPECT_NE(textError.find(file + ": "), std::string::npos) << textError;
    }
}

}  // namespace
}  // namespace engine
