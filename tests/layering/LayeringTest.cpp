// The tree's includes against the order of folders docs/architecture.md writes down, and the
// checker itself on a small tree that breaks each rule once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/layering/IncludeLayers.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, since a file stream does not, and replaces what the file held.
// The temporary stream closes at the end of its statement, so the text is written out before Check
// reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) {
        text += fault + "\n";
    }
    return text;
}

TEST(Layering, EveryIncludeOfTheTreeFollowsTheWrittenOrder) {
    std::string error;
    const std::optional<IncludeLayers> layers =
        IncludeLayers::Read(fs::path(RAILBOX_SOURCE_DIR) / "docs/architecture.md", &error);
    ASSERT_TRUE(layers) << error;
    const std::vector<std::string> faults = layers->Check(RAILBOX_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

class SmallTree : public ::testing::Test {
protected:
    // The base tree holds edges that must pass: an include two levels down the order, a room's
    // include of a lower room, a bare "Near.h", and engine/a and engine/b including each other.
    // The last is allowed because no chain orders the rooms of engine, so FolderOf maps both to
    // "engine".
    SmallTree() {
        Write(root() / "order.md",
              "# order\n\n```layers\napp → game → engine\ngame/top → game/ground\n```\n");
        // A top folder counts as holding sources once it has a CMakeLists.txt; these three are
        // named in the order, so none is reported.
        for (const char* folder : {"app", "game", "engine"}) {
            Write(root() / folder / "CMakeLists.txt", "");
        }
        Write(root() / "app/Main.cpp", "#include \"game/top/Top.h\"\n#include \"engine/a/A.h\"\n");
        Write(root() / "game/top/Top.h", "#include \"game/ground/Ground.h\"\n#include <vector>\n");
        Write(root() / "game/ground/Ground.h", "#include \"engine/a/A.h\"\n");
        Write(root() / "engine/a/A.h", "#include \"engine/b/B.h\"\n#include \"Near.h\"\n");
        Write(root() / "engine/b/B.h", "#include \"engine/a/A.h\"\n");
        Write(root() / "engine/a/Near.h", "");
    }
    const fs::path& root() const { return folder_.Path(); }
    // Reads the order anew on each call. If that fails the test is marked failed, and the empty
    // list keeps the caller from reading a missing value.
    std::vector<std::string> Check() const {
        std::string error;
        const std::optional<IncludeLayers> layers =
            IncludeLayers::Read(root() / "order.md", &error);
        EXPECT_TRUE(layers) << error;
        return layers ? layers->Check(root()) : std::vector<std::string>{};
    }

private:
    TempFolder folder_;
};

TEST_F(SmallTree, ATreeThatKeepsTheOrderHasNoFault) {
    EXPECT_TRUE(Check().empty()) << Lines(Check());
}

TEST_F(SmallTree, EachBrokenRuleIsNamedWithItsFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"game/ground/Up.cpp",
         "// a comment\n#include \"game/top/Top.h\"\n",
         {"game/ground/Up.cpp:2: includes \"game/top/Top.h\": game/ground stands below game/top "
          "in the order of docs/architecture.md",
          "game/ground and game/top include each other (game/ground/Up.cpp:2, game/top/Top.h:1)"}},
        {"engine/c/C.cpp",
         "#include \"game/top/Top.h\"\n",
         {"engine/c/C.cpp:1: includes \"game/top/Top.h\": engine stands below game/top and never "
          "includes what stands above it"}},
        {"game/side/Side.h", "", {"game/side: a folder of sources the order does not name"}},
        {"tools/Tool.cpp", "", {}},
    };
    // A case's file is removed before the next, so faults do not add up. The emptied folders stay,
    // which changes nothing as Check goes by files: game/side without Side.h gives no fault.
    for (const Case& c : cases) {
        Write(root() / c.file, c.text);
        EXPECT_EQ(Check(), c.faults) << c.file;
        fs::remove(root() / c.file);
    }
    // The same folder passed as a case above because it had no CMakeLists.txt; this file is what
    // turns it into a fault.
    Write(root() / "tools/CMakeLists.txt", "");
    EXPECT_EQ(Check(),
              std::vector<std::string>{"tools: a folder of sources the order does not name"});
}

TEST_F(SmallTree, AnOrderWithoutItsBlockOrWithAFolderNamedTwiceIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"# no block\n", "no ```layers block names the order of folders"},
        {"```layers\napp → game\ngame → engine\n```\n", "game is named twice in the order"},
    };
    for (const auto& [text, message] : cases) {
        Write(root() / "order.md", text);
        std::string error;
        EXPECT_FALSE(IncludeLayers::Read(root() / "order.md", &error));
        // Searched for inside the error, because the text starts with the path of the temporary
        // document.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tests
