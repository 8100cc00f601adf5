// `railbox levels check`, `export` and `draw`: the real assets, broken copies of level files,
// palettes and maps, level files against their map's shape, the export's file and log line, and
// what the map picture shows.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelConfigLoader.h"
#include "game/world/MapRules.h"
#include "tests/game/level/TempAssets.h"
#include "tests/support/Level3Fixture.h"
#include "tests/tools/levels/TouchSizeLines.h"
#include "tools/levels/HeadlessMap.h"
#include "tools/levels/LevelsCommand.h"
#include "tools/levels/MapPicture.h"

namespace tools {
namespace {

using engine::Json;
using game::testing::TempAssets;
using testing::TouchSizeWarnings;
using testing::WithoutTouchSizes;

// Holds the outcome of one check in memory. Says looks for a piece of the output, so an expected
// text may stop early: "not valid JSON: " matches whatever the parser adds after it. A test that
// cares about the end of a line has to put the "\n" into the text it asks for.
struct CheckRun {
    int exitCode = 0;
    std::string output;

    bool Says(const std::string& line) const { return output.find(line) != std::string::npos; }
};

// Runs the check and catches its report in a string stream, so that assertions can search it and
// print it when they fail. With no paths the whole assets folder is checked; with paths the
// summary counts just the files named, as the last part of ChecksNamedFilesAgainstTheAssetsLevel
// shows.
CheckRun Check(const std::filesystem::path& assets, const std::vector<std::string>& paths = {}) {
    std::ostringstream out;
    CheckRun run;
    run.exitCode = RunLevelsCheck(assets, paths, out);
    run.output = out.str();
    return run;
}

// A copy of the level assets with the shipped maps, the prefabs and the scenes as well, so that a
// clean copy passes and each edit below is the one fault found; level 3 is the fixture's, whose
// trains and lines the messages name.
class MapAssets : public TempAssets {
public:
    // The base class has made its folder by the time this runs, and the copies go into it.
    // std::filesystem::copy with just the recursive option fails on a file that is already there,
    // so a folder belongs in this list only while TempAssets does not bring the same files itself.
    // The fixture goes in last, on top of the finished copy.
    MapAssets() {
        for (const char* folder : {"Levels/Maps", "Prefabs", "Scenes", "Art"}) {
            std::filesystem::copy(std::filesystem::path(RAILBOX_ASSETS_DIR) / folder, Path(folder),
                                  std::filesystem::copy_options::recursive);
        }
        ::tests::UseLevel3Fixture(Root());
    }

    // The path with forward slashes, which is how the check prints it. Expected messages are built
    // from this, because the temporary folder's name is not known beforehand.
    std::string Shown(const std::string& relative) const { return Path(relative).generic_string(); }
    // Changes the map file `name` in place.
    void EditMap(const std::string& name, const std::function<void(Json&)>& change) const {
        // The change is made by reading, editing and writing back the whole file. The method is
        // const because it alters the file on disk and not this object.
        const std::string file = "Levels/Maps/" + name + ".json";
        Json map = ReadJson(file);
        change(map);
        WriteJson(file, map);
    }
};

// The object at a '/' path of a map template ("" is the root), and one of its components.
Json& ObjectAt(Json& map, const std::string& path) {
    Json* object = &map;
    // The walk takes one name per turn. For "Nodes/Ready0" the first turn has from 0 and to 5 and
    // takes "Nodes"; the second starts at 6, finds no further '/', and min turns npos into the
    // length 12, giving "Ready0". From then becomes 13, past the end, and the loop stops. An empty
    // path skips the loop, so the root comes back.
    std::size_t from = 0;
    while (from < path.size()) {
        const std::size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        Json& children = (*object)["children"];
        const auto it = std::find_if(children.begin(), children.end(),
                                     [&](const Json& child) { return child["name"] == name; });
        EXPECT_NE(it, children.end()) << name;
        object = &*it;
        from = to + 1;
    }
    return *object;
}
// Returns a reference into the map, so an assignment through it edits the document itself. The
// reference holds until the list around it grows or shrinks: adding a child or removing a
// component can move the entries, so fetch it again after such a change. With two components of
// one type, the first is meant.
Json& ComponentOf(Json& map, const std::string& path, const std::string& type) {
    Json& components = ObjectAt(map, path)["components"];
    const auto it = std::find_if(components.begin(), components.end(),
                                 [&](const Json& c) { return c["type"] == type; });
    EXPECT_NE(it, components.end()) << path << " " << type;
    return *it;
}
// Takes the first component of the type out of the object's list and leaves the object standing,
// so that paths naming it still resolve and what the check reports is the lost role. The component
// has to be there: the result of the search goes to erase as it is.
void RemoveComponent(Json& map, const std::string& path, const std::string& type) {
    Json& components = ObjectAt(map, path)["components"];
    components.erase(std::find_if(components.begin(), components.end(),
                                  [&](const Json& c) { return c["type"] == type; }));
}

// Works out how many files a check of the whole folder reports, so the expected summary follows
// the assets when a level or prefab is added. It looks at the direct entries of the seven folders
// and counts those ending in .json; subfolders are not entered. A new kind of checked asset needs
// its folder in this list.
std::size_t AssetFileCount(const std::filesystem::path& root) {
    std::size_t count = 0;
    for (const char* folder : {"Levels/Configs", "Levels/Json", "Palettes", "Levels/Maps", "Views",
                               "Prefabs", "Scenes"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            count += entry.path().extension() == ".json" ? 1 : 0;
        }
    }
    return count;
}

// The expected text ends after "0 errors, " and leaves the number of warnings open, since the
// shipped maps may still warn about the sizes of their pieces. The two assertions below then
// narrow down which files may be warned about.
TEST(LevelsCheck, PassesOnTheShippedAssets) {
    const CheckRun run = Check(RAILBOX_ASSETS_DIR);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Says("levels check: " + std::to_string(AssetFileCount(RAILBOX_ASSETS_DIR)) +
                         " files, 0 errors, "))
        << run.output;
    // Level 1's map is the model of a full map: nothing at all is said about it, and the
    // shipped levels' trains fit their maps. The maps not yet laid out for a phone's screen
    // warn of their pieces' sizes, and of nothing else.
    EXPECT_FALSE(run.Says("Levels/Maps/Level1.json:")) << run.output;
    // The touch size lines are taken out first; what remains must not mention a level file at all,
    // neither as an error nor as a warning.
    EXPECT_EQ(WithoutTouchSizes(run.output).find("Levels/Json/"), std::string::npos) << run.output;
}

// Each broken copy is named by one line with the file and the field, and fails the check.
TEST(LevelsCheck, NamesEachFaultOfABrokenCopy) {
    using Edit = std::function<void(const TempAssets&)>;
    // Makes an edit out of a file name and a change to its JSON. Both are captured by copy,
    // because the edit is stored in the table and runs much later, when the arguments of this call
    // are long gone.
    auto editJson = [](std::string file, std::function<void(Json&)> change) -> Edit {
        return [file, change](const TempAssets& assets) {
            Json json = assets.ReadJson(file);
            change(json);
            assets.WriteJson(file, json);
        };
    };
    // One row of the table: the name is shown when the row fails, the edit is applied to a fresh
    // copy of the assets, and the line is the expected text from the asset's relative path on. The
    // loop puts the temporary root in front of it.
    struct Case {
        const char* name;
        Edit edit;
        std::string line;
    };
    const Case cases[] = {
        {"level file does not parse",
         [](const TempAssets& a) { a.WriteText("Levels/Json/Level2.json", "{\"MapName\": 1,"); },
         "Levels/Json/Level2.json: error: not valid JSON: "},
        {"a number no double holds",
         [](const TempAssets& a) {
             // The largest double is about 1.8e308, so 1e500 is perfectly good JSON text with no
             // value to hold it. It has to be refused while parsing, before any field is looked
             // at, and the message quotes the number as written.
             a.WriteText("Levels/Json/Level2.json", "{\"MoneyCount\": 1e500}");
         },
         "Levels/Json/Level2.json: error: not valid JSON: number overflow parsing '1e500'"},
        {"configuration misses its limit",
         editJson("Levels/Configs/Level3.json", [](Json& j) { j.erase("MaxCountTrain"); }),
         "Levels/Configs/Level3.json: error: MaxCountTrain: is missing"},
        {"no train could ever start",
         editJson("Levels/Configs/Level3.json", [](Json& j) { j["MaxCountTrain"] = 0; }),
         "Levels/Configs/Level3.json: error: MaxCountTrain: the most trains moving at once needs "
         "to be 1 or more, found 0: no train could ever start"},
        {"the level file of a configuration without a limit",
         editJson("Levels/Configs/Level3.json", [](Json& j) { j["MaxCountTrain"] = -2; }),
         "Levels/Json/Level3.json: error: level 3's configuration cannot be loaded: "
         "Levels/Configs/Level3.json: MaxCountTrain: the most trains moving at once needs to be 1 "
         "or more, found -2"},
        {"coins taken for a win",
         editJson("Levels/Json/Level1.json", [](Json& j) { j["MoneyCount"] = -1; }),
         "Levels/Json/Level1.json: error: MoneyCount: a win pays coins from 0 up, found -1"},
        {"money of the wrong type",
         editJson("Levels/Json/Level1.json", [](Json& j) { j["MoneyCount"] = true; }),
         "Levels/Json/Level1.json: error: MoneyCount: needs a whole number, found boolean true"},
        {"colour key the palette lacks",
         editJson("Levels/Json/Level3.json",
                  [](Json& j) {
                      // The indexes chosen here come back in the expected field path,
                      // TrainListDatas[1].TrainDatas[2], so a change to one needs the same change
                      // to the other.
                      j["TrainListDatas"][1]["TrainDatas"][2]["MaterialDataName"] = "Purple";
                  }),
         "Levels/Json/Level3.json: error: TrainListDatas[1].TrainDatas[2].MaterialDataName: "
         "colour key 'Purple' is not in palette 'Default'"},
        {"a colour key that would clear the terminal",
         editJson("Levels/Json/Level3.json",
                  [](Json& j) {
                      // The key holds a real escape byte followed by "[2J", the terminal sequence
                      // that clears the screen. The expected line has the backslash doubled, which
                      // means the report must print the four visible characters \x1b in place of
                      // the byte. The loop below also looks for the raw byte in the output of each
                      // row.
                      j["TrainListDatas"][1]["TrainDatas"][2]["MaterialDataName"] = "Pu\x1b[2Jrple";
                  }),
         "Levels/Json/Level3.json: error: TrainListDatas[1].TrainDatas[2].MaterialDataName: "
         "colour key 'Pu\\x1b[2Jrple' is not in palette 'Default'"},
        {"train without wagons",
         editJson("Levels/Json/Level2.json",
                  [](Json& j) { j["TrainListDatas"][0]["TrainDatas"][2]["CountWagons"] = -1; }),
         "Levels/Json/Level2.json: error: TrainListDatas[0].TrainDatas[2].CountWagons: a train "
         "needs at least one wagon, found -1"},
        {"a box too few",
         editJson("Levels/Json/Level3.json",
                  [](Json& j) { j["BoxFeederDatas"][0]["BoxLineDatas"][2]["BoxDatas"].erase(0); }),
         "Levels/Json/Level3.json: error: BoxFeederDatas: colour 'Green' (■) has 2 boxes for "
         "the 3 wagons of its trains: the level can never be won"},
        {"palette entry without colour",
         editJson("Palettes/Default.json",
                  [](Json& j) { j["MaterialsData"]["Yellow"].erase("Color"); }),
         "Palettes/Default.json: error: MaterialsData.Yellow.Color: is missing"},
        {"configuration without its level file",
         [](const TempAssets& a) { a.Remove("Levels/Json/Level1.json"); },
         "Levels/Configs/Level1.json: error: level 1 has no level file Levels/Json/Level1.json"},
        {"level file without its configuration",
         [](const TempAssets& a) { a.Remove("Levels/Configs/Level2.json"); },
         "Levels/Json/Level2.json: error: level 2's configuration cannot be loaded: "
         "Levels/Configs/Level2.json: missing file"},
        {"configuration names a missing palette",
         editJson("Levels/Configs/Level1.json", [](Json& j) { j["MaterialSo"] = "Night"; }),
         "Levels/Configs/Level1.json: error: MaterialSo: no palette 'Night' (Palettes/Night.json "
         "is missing)"},
        {"configuration names a missing map",
         editJson("Levels/Configs/Level1.json", [](Json& j) { j["Map"] = "Level99"; }),
         "Levels/Configs/Level1.json: error: Map: no map 'Level99' (Levels/Maps/Level99.json is "
         "missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy per row keeps an edit from reaching the next one, so each expected line is
        // caused by its own row's edit alone.
        const MapAssets assets;
        c.edit(assets);
        const CheckRun run = Check(assets.Root());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.Says(assets.Root().generic_string() + "/" + c.line)) << run.output;
        // Text from an asset file reaches the report, so no row may let an escape byte through to
        // the terminal. It matters most for the colour key row, the one whose input contains such
        // a byte.
        EXPECT_FALSE(run.Says("\x1b")) << run.output;
    }
}

// Files a hostile or broken copy may hold: each is refused with one line naming the file and,
// where there is one, the field; before, deep nesting crashed the check, a FIFO or a device was
// passed over as a missing file, and a repeated key was read as its last value.
TEST(LevelsCheck, RefusesDeepRepeatedOversizedAndNonRegularFilesNamingThem) {
    using Edit = std::function<void(const TempAssets&)>;
    // Writes all the openings, then all the closings: deep("[", "]", 3) gives "[[[]]]". The text
    // is built by hand because a Json value nested this far would itself have to be built and
    // written out level by level.
    const auto deep = [](const std::string& open, const std::string& close, int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += open;
        }
        for (int i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    // This text follows a long field path in the report. The two rows on nesting give just the
    // start of that path, and the loop asks for this reason separately.
    const std::string tooDeep = "nests deeper than the 64 levels a JSON file may have";
    struct Case {
        const char* name;
        Edit edit;
        std::string line;
    };
    const Case cases[] = {
        {"a level file nested a hundred thousand lists deep",
         [&](const TempAssets& a) {
             // A hundred thousand brackets each way come to about 200 kB, well below the 4 MiB
             // limit for level files, so the refusal must come from the depth and not from the
             // size.
             a.WriteText("Levels/Json/Level2.json",
                         "{\"TrainListDatas\": " + deep("[", "]", 100000) + "}");
         },
         "Levels/Json/Level2.json: error: TrainListDatas[0][0][0]"},
        {"a map nested a hundred thousand objects deep",
         [&](const TempAssets& a) {
             // One turn opens a list and an object, so 50000 turns make 100000 levels. The limit
             // of 64 is reached after a few dozen turns, long before the parser gets to the middle
             // of the text.
             a.WriteText("Levels/Maps/Level1.json", "{\"name\": \"Level1\", \"children\": " +
                                                        deep("[{\"children\": ", "}]", 50000) +
                                                        "}");
         },
         "Levels/Maps/Level1.json: error: field \"children[0].children[0].children[0]"},
        {"a palette with a colour written twice",
         [](const TempAssets& a) {
             // The repeat is made in the text, since a Json object holds a key once and could not
             // express it. dump() without an indent writes no spaces, which is why the search text
             // can be "MaterialsData":{ exactly.
             std::string text = a.ReadJson("Palettes/Default.json").dump();
             const std::string materials = "\"MaterialsData\":{";
             ASSERT_NE(text.find(materials), std::string::npos);
             // The empty Yellow goes in front of the real one. A reader that keeps the last value
             // would see a complete palette and find nothing wrong, so the row passes only if the
             // repetition itself is noticed.
             text.insert(text.find(materials) + materials.size(), "\"Yellow\":{},");
             a.WriteText("Palettes/Default.json", text);
         },
         "Palettes/Default.json: error: MaterialsData.Yellow: appears twice"},
        {"a level file that is a FIFO",
         [](const TempAssets& a) {
             // The real file has to go first, because mkfifo fails when the name is taken. Opening
             // a FIFO for reading normally waits until someone opens it for writing, and nobody
             // does here, so a check that simply opened the file would hang the test.
             a.Remove("Levels/Json/Level2.json");
             ASSERT_EQ(::mkfifo(a.Path("Levels/Json/Level2.json").c_str(), 0600), 0);
         },
         "Levels/Json/Level2.json: error: is a FIFO, not a regular file"},
        {"a level file that is an endless device",
         [](const TempAssets& a) {
             a.Remove("Levels/Json/Level2.json");
             // The link leads to a device that delivers zero bytes without end, so reading until
             // the end of the file would not finish. The expected message speaks of a character
             // device: the type judged is that of the link's target, not of the link.
             std::filesystem::create_symlink("/dev/zero", a.Path("Levels/Json/Level2.json"));
         },
         "Levels/Json/Level2.json: error: is a character device, not a regular file"},
        {"a map that is a folder",
         [](const TempAssets& a) {
             a.Remove("Levels/Maps/Level1.json");
             // The folder bears the name and the .json ending of a map file, so it shows up in the
             // listing like one, and is to be reported as what it is.
             std::filesystem::create_directory(a.Path("Levels/Maps/Level1.json"));
         },
         "Levels/Maps/Level1.json: error: is a folder, not a regular file"},
        {"an oversized level file",
         [](const TempAssets& a) {
             // 4 << 20 is 4194304, so with the two braces the file is 4194306 bytes, two over the
             // limit. Spaces after a value are valid JSON, which leaves the size as the reason for
             // refusing to read it.
             a.WriteText("Levels/Json/Level2.json", "{}" + std::string(4 << 20, ' '));
         },
         "Levels/Json/Level2.json: error: is larger than the 4 MiB a level configuration, level "
         "file or palette may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapAssets assets;
        c.edit(assets);
        const CheckRun run = Check(assets.Root());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.Says(assets.Root().generic_string() + "/" + c.line))
            << run.output.substr(0, 2000);
        // Picks the rows by a word in their name: the two on nesting contain "deep" and the others
        // do not. Renaming a row can therefore switch this extra assertion on or off.
        if (std::string(c.name).find("deep") != std::string::npos) {
            EXPECT_TRUE(run.Says(tooDeep)) << run.output.substr(0, 2000);
        }
    }
}

// Before, each level file's check read its configuration, palette, map and prefabs again, so the
// palette was read some sixty times. The kernel's own count of opens says each file is read once.
TEST(LevelsCheck, ReadsEachFileOnce) {
    const MapAssets assets;
    // Without IN_NONBLOCK the read loop below would wait for further events once the queue is
    // empty; with it, read returns -1 and the loop ends. The watch starts after the assets are
    // copied, so the opens made by the copying are not counted.
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    std::map<int, std::string> folders;
    for (const char* folder :
         {"Levels/Configs", "Levels/Json", "Levels/Maps", "Palettes", "Prefabs"}) {
        // An event carries the number of its watch and the bare file name, but not the folder. The
        // map from watch number to folder is what lets Level1.json in Configs, Json and Maps be
        // counted as three files.
        folders[::inotify_add_watch(watcher, assets.Path(folder).c_str(), IN_OPEN)] = folder;
    }
    const CheckRun run = Check(assets.Root());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::map<std::string, int> opens;
    // One read can deliver many events back to back, and they are looked at in place through a
    // pointer to the event struct, so the buffer needs that struct's alignment.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(watcher, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Opening the watched folder itself, as listing it does, gives an event without a
            // name. Such events are passed over, since the count is of files.
            if (event->len > 0) {
                ++opens[folders[event->wd] + "/" + event->name];
            }
            // Events differ in length: a fixed header is followed by len bytes for the name,
            // padding included. The step must add both, or the next event would be read from the
            // middle of a name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watcher);
    // Guards the loop below against passing on nothing: if the watches delivered no events, there
    // would be no counts to compare with 1.
    EXPECT_GT(opens.size(), 10u);
    for (const auto& [file, count] : opens) {
        EXPECT_EQ(count, 1) << file;
    }
}

// A broken copy of level 1's map, fault by fault: the builder's own message for what cannot be
// built, the map rules' for what cannot be played (both refuse the map, and the level file on it
// says the game's reason), and warnings for likely mistakes the game plays anyway.
TEST(LevelsCheck, NamesEachFaultOfABrokenMap) {
    // The refused flag decides what else must hold besides the line. When it is true the map's
    // line is an error, the exit code is 1 and the level file repeats the reason; when it is false
    // the line is a warning and the map has no error at all.
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        bool refused;
        std::string line;
    };
    const Case cases[] = {
        {"bridge to a connection the node lacks",
         [](Json& m) {
             // The node's six connections are numbered 0 to 5, so 9 names none of them.
             ComponentOf(m, "Nodes/WaitingExit", "JunctionSwitch")["bridges"][2]["b"] = 9;
         },
         true,
         "object \"Level1/Nodes/WaitingExit\": field \"bridges[2].b\" names connection 9, but the "
         "node has connections 0 to 5"},
        {"node on a path that is not there",
         [](Json& m) {
             ComponentOf(m, "Nodes/Ready0", "TrackNode")["connections"][0]["path"] =
                 "Tracks/Nowhere";
         },
         true,
         "object \"Level1/Nodes/Ready0\": field \"connections[0].path\" names \"Tracks/Nowhere\", "
         "which is not in the template"},
        {"connection point out of range",
         [](Json& m) {
             // Trail0 has 58 points, numbered 0 to 57, so 80 lies past its end. The path itself
             // exists, unlike in the row before, and the message can therefore state the range.
             ComponentOf(m, "Nodes/Ready0", "TrackNode")["connections"][0]["point"] = 80;
         },
         true,
         "object \"Level1/Nodes/Ready0\": field \"connections[0].point\" is 80, but path "
         "\"Level1/Tracks/Trail0\" has points 0 to 57"},
        {"missing reference",
         [](Json& m) { ComponentOf(m, "", "Map")["waitingPathController"] = "Nowhere"; }, true,
         "object \"Level1\": field \"waitingPathController\" names \"Nowhere\", which is not "
         "in the template"},
        {"misspelt field",
         [](Json& m) { ComponentOf(m, "Feeder0", "TrainBoxFeeder")["boxLine"] = Json::array(); },
         true, "object \"Level1/Feeder0\": unknown field \"boxLine\""},
        {"shape the world renderer does not draw",
         [](Json& m) { ComponentOf(m, "Feeder0", "ShapeRenderer")["shape"] = "hexagon"; }, true,
         "object \"Level1/Feeder0\": field \"shape\" needs one of \"box\", \"circle\", "
         "\"engine\", \"video\", found string \"hexagon\""},
        {"shape without its size",
         [](Json& m) { ComponentOf(m, "Feeder0", "ShapeRenderer").erase("size"); }, true,
         "object \"Level1/Feeder0\": field \"size\" is missing"},
        {"no start trail",
         [](Json& m) { ComponentOf(m, "", "Map")["startTrails"] = Json::array(); }, true,
         "object \"Level1\": field \"startTrails\": the map has no start trail, so no train can "
         "enter it"},
        {"one trail for two queues",
         [](Json& m) { ComponentOf(m, "", "Map")["startTrails"].push_back("Tracks/Trail0"); }, true,
         "object \"Level1\": field \"startTrails[1]\": the trail \"Level1/Tracks/Trail0\" is "
         "start trail 0 already: two queues of trains on one trail stand in each other's way"},
        {"one feeder listed twice",
         [](Json& m) { ComponentOf(m, "", "Map")["boxFeeders"].push_back("Feeder0"); }, true,
         "object \"Level1\": field \"boxFeeders[1]\": the feeder \"Level1/Feeder0\" is feeder 0 "
         "already: it would be given two feeders' boxes and leave the first ones behind"},
        {"a lane too few for the bought place",
         [](Json& m) {
             // Five bridges serve places 0 to 4. Taking the last one away leaves 0 to 3, enough
             // for the four ordinary places but not for the bought one, and that is already ground
             // for refusing the map.
             ComponentOf(m, "Nodes/WaitingEntry", "JunctionSwitch")["bridges"].erase(4);
         },
         true,
         "object \"Level1/Nodes/WaitingEntry\": field \"bridges\": the waiting path's entry has 4 "
         "bridges for 5 waiting places (with the extra place): bridge k is lane k, so a train "
         "given place 4 has no lane"},
        {"waiting node of another controller",
         [](Json& m) {
             // The braces make an object named Spare whose components list has a single entry.
             // Spare must exist before the node refers to it, or the row would run into the
             // message for a missing reference; and the node's component is fetched after the
             // push, since growing a list can move its entries.
             m["children"].push_back(
                 {{"name", "Spare"}, {"components", {{{"type", "WaitingPathController"}}}}});
             ComponentOf(m, "Nodes/WaitingExit", "WaitingPath")["controller"] = "Spare";
         },
         true,
         "object \"Level1/Nodes/WaitingExit\": field \"controller\": names a "
         "WaitingPathController that is not the map's (\"Level1/Waiting\"): its places are never "
         "made, so every train arriving here is lost"},
        {"trail without a ready node",
         [](Json& m) { RemoveComponent(m, "Nodes/Ready0", "StartStopNode"); }, false,
         "object \"Level1\": field \"startTrails[0]\": the trail \"Level1/Tracks/Trail0\" has no "
         "node with a StartStopNode: its trains never stop to be tapped"},
        {"no exit decision", [](Json& m) { RemoveComponent(m, "Nodes/ExitDecision", "EndNode"); },
         false,
         "object \"Level1\": no node carries an EndNode, so no node sends full trains to the exit "
         "and the others to the waiting path"},
        {"end of path out of reach",
         [](Json& m) { RemoveComponent(m, "Nodes/ExitEnd", "EndNodePath"); }, false,
         "object \"Level1\": field \"startTrails[0]\": no node with an EndNodePath can be reached "
         "from the trail \"Level1/Tracks/Trail0\": its trains are never served"},
        {"exit switched the other way",
         [](Json& m) {
             // The node keeps its EndNode and its bridge, so the exit decision is still found. It
             // is following the bridge in its direction that no longer leads to the exit's end,
             // which gives the same warning as the row above that removes the end node.
             ComponentOf(m, "Nodes/ExitDecision", "JunctionSwitch")["bridges"][0]["bDirection"] =
                 "Backward";
         },
         false,
         "object \"Level1\": field \"startTrails[0]\": no node with an EndNodePath can be reached "
         "from the trail \"Level1/Tracks/Trail0\": its trains are never served"},
        {"waiting entry without its exit",
         [](Json& m) { RemoveComponent(m, "Nodes/WaitingExit", "WaitingPath"); }, false,
         "object \"Level1/Nodes/WaitingEntry\": a waiting path entry without an exit (a "
         "WaitingPath with exitWaiting true): a waiting train never frees its place"},
        {"lane without a stop point",
         [](Json& m) { RemoveComponent(m, "Nodes/Stop2", "StopPointNode"); }, false,
         "object \"Level1/Nodes/WaitingEntry\": field \"bridges[2].b\": lane 2 "
         "(\"Level1/Tracks/Lane2\") has no node with a StopPointNode: a waiting train does not "
         "stop there"},
        {"a lane bent sharply beside its stop point",
         [](Json& m) {
             // Point 15 moves sideways to x 5.0 and keeps its own y, while its neighbours stay
             // where they are. The lane gets a kink with a radius of 0.07 m, far below the 2.00 m
             // asked for, yet the map still counts as playable.
             Json& points = ComponentOf(m, "Tracks/Lane2", "SplinePath")["points"];
             points[15] = Json::array({5.0, points[15][1]});
         },
         false,
         "object \"Level1/Tracks/Lane2\": field \"points\": the path curves with a radius of "
         "0.07 m at [5.0, 20.1] (between points 15 and 16), tighter than the 2.00 m a train takes "
         "smoothly: its wagons cut the corner"},
        {"a lane too long to walk",
         [](Json& m) {
             // The path runs out to a point a million metres away and back again, so its length is
             // close to twice 1e6, the 1999976.62 m of the message. This exceeds the 10000 m a map
             // can hold, and the map is refused.
             ComponentOf(m, "Tracks/Lane2", "SplinePath")["points"][15] = Json::array({5.0, 1e6});
         },
         true,
         "object \"Level1/Tracks/Lane2\": field \"points\": the path is 1999976.62 m long, beyond "
         "the 10000.00 m a map can hold"},
        {"a lane whose points lie too far apart to measure",
         [](Json& m) {
             // 2e22 fits in a float, but its square, 4e44, is beyond the largest float of about
             // 3.4e38, so a length worked out in floats would not be finite. Unlike the row
             // before, the message gives no length.
             ComponentOf(m, "Tracks/Lane2", "SplinePath")["points"][15] = Json::array({5.0, 2e22});
         },
         true,
         "object \"Level1/Tracks/Lane2\": field \"points\": the path's points lie too far apart "
         "to measure, beyond the 10000.00 m a map can hold"},
        {"feeder without lines",
         [](Json& m) { ComponentOf(m, "Feeder0", "TrainBoxFeeder")["boxLines"] = Json::array(); },
         false,
         "object \"Level1/Feeder0\": field \"boxLines\": the feeder has no box lines: it never "
         "hands a train a box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapAssets assets;
        assets.EditMap("Level1", c.edit);
        const std::string map = assets.Shown("Levels/Maps/Level1.json");
        const std::string level = assets.Shown("Levels/Json/Level1.json");

        const CheckRun run = Check(assets.Root());

        const std::string severity = c.refused ? ": error: " : ": warning: ";
        // The "\n" makes this a match up to the end of the line, so the reason must be complete
        // and nothing may follow it.
        EXPECT_TRUE(run.Says(map + severity + c.line + "\n")) << run.output;
        // Holds in both directions: a refused map has an error, and a map that is merely warned
        // about has none, whatever other warnings it gets.
        EXPECT_EQ(run.Says(map + ": error: "), c.refused) << run.output;
        if (c.refused) {
            EXPECT_EQ(run.exitCode, 1);
            // The level file's line contains the map's path and the whole reason again, so someone
            // who looks only at the level's messages learns why it cannot be played.
            EXPECT_TRUE(run.Says(level + ": error: the level's map 'Level1' is refused: " + map +
                                 ": " + c.line + "\n"))
                << run.output;
        } else {
            // A warning on the map must not reach its level as a refusal. The exit code is not
            // compared for these rows.
            EXPECT_FALSE(run.Says("is refused")) << run.output;
        }
    }
}

// A map without its Map serves tests and examples; a level on it cannot be played.
TEST(LevelsCheck, AMapWithoutItsMapIsNoLevelsMap) {
    const MapAssets assets;
    assets.EditMap("Level1", [](Json& m) { RemoveComponent(m, "", "Map"); });
    const std::string map = assets.Shown("Levels/Maps/Level1.json");

    const CheckRun run = Check(assets.Root());

    // The two files are judged differently: the map alone earns a warning, and it is the level
    // configured to play on it that brings the error and the exit code 1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Says(map + ": warning: not a level's map: its root object \"Level1\" has no "
                               "Map component, so no level can be played on it\n"))
        << run.output;
    EXPECT_TRUE(run.Says(assets.Shown("Levels/Json/Level1.json") +
                         ": error: the level's map 'Level1' is refused: " + map +
                         ": the root object \"Level1\" has no Map component\n"))
        << run.output;
}

TEST(LevelsCheck, ChecksALevelFileAgainstItsMapsShape) {
    const MapAssets assets;
    Json level = assets.ReadJson("Levels/Json/Level1.json");
    // A second queue of trains the one-trail map has no room for, and the blue boxes moved to a
    // third line its feeder lacks: they are ignored, so blue runs short.
    level["TrainListDatas"].push_back(level["TrainListDatas"][0]);
    // Taken after the push on the train lists and used at once; from here on the reference edits
    // the level's box lines directly.
    Json& lines = level["BoxFeederDatas"][0]["BoxLineDatas"];
    // The order counts: the blue line is copied to index 2 first and emptied at index 1
    // afterwards. Emptying it first would copy an empty line, and the entry that is ignored would
    // hold no boxes to miss.
    lines.push_back(lines[1]);
    lines[1]["BoxDatas"] = Json::array();
    assets.WriteJson("Levels/Json/Level1.json", level);
    const std::string file = assets.Shown("Levels/Json/Level1.json");

    const CheckRun run = Check(assets.Root());

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Says(file + ": warning: TrainListDatas[1]: the map has 1 start trail; this "
                                "entry is ignored\n"))
        << run.output;
    EXPECT_TRUE(run.Says(file + ": warning: BoxFeederDatas[0].BoxLineDatas[2]: the map's feeder 0 "
                                "has 2 box lines; this entry is ignored\n"))
        << run.output;
    EXPECT_TRUE(run.Says(file + ": error: BoxFeederDatas: colour 'Blue' (★) has 0 boxes for the "
                                "2 wagons of its trains: the level can never be won\n"))
        << run.output;
}

TEST(LevelsCheck, SurplusEntriesMissingInformationAndDefaultFaultsAreWarnings) {
    const MapAssets assets;
    Json level = assets.ReadJson("Levels/Json/Level1.json");
    level["Surplus"] = 1;
    // Informational fields: the level plays without them.
    level.erase("MapName");
    level.erase("StartTrailCount");
    assets.WriteJson("Levels/Json/Level1.json", level);
    Json config = assets.ReadJson("Levels/Configs/Level2.json");
    // A train without a wagon is an error in a level file, but here it stands in the
    // configuration's default trains, which the level file replaces. The same fault therefore
    // gives a warning.
    config["TrainListDatas"][0]["TrainDatas"][0]["CountWagons"] = 0;
    assets.WriteJson("Levels/Configs/Level2.json", config);

    // The folder named is checked as an assets folder of its own.
    const CheckRun run = Check("/nonexistent", {assets.Root().string()});

    // Several warnings and no error leave the exit code at 0.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string root = assets.Root().generic_string();
    EXPECT_TRUE(run.Says(root + "/Levels/Json/Level1.json: warning: Surplus: unknown field, "
                                "ignored\n"))
        << run.output;
    EXPECT_TRUE(run.Says(root + "/Levels/Json/Level1.json: warning: StartTrailCount: is missing; "
                                "it only informs, so 0 is read\n"))
        << run.output;
    EXPECT_TRUE(run.Says(root + "/Levels/Json/Level1.json: warning: MapName: names no map but the "
                                "configuration's map 'Level1' is played\n"))
        << run.output;
    EXPECT_TRUE(run.Says(root + "/Levels/Configs/Level2.json: warning: "
                                "TrainListDatas[0].TrainDatas[0].CountWagons: in the defaults the "
                                "level file replaces: a train needs at least one wagon, found 0\n"))
        << run.output;
}

// Counts the game plays but that are likely slips of the pen, each warned of on its own field;
// the level is still played.
TEST(LevelsCheck, ImplausibleCountsAreWarnings) {
    // One number replaced in one file. The value is a Json so that it can be assigned to the field
    // as it stands, and the line again starts at the asset's relative path.
    struct Case {
        const char* file;
        const char* field;
        Json value;
        std::string line;
    };
    // The upper bounds are tried with the first number beyond them: 11 where 10 is expected at
    // most, 201 for 200 and 6 for 5. The other rows take numbers below 0.
    const Case cases[] = {
        {"Levels/Configs/Level2.json", "MaxCountTrain", 11,
         "Levels/Configs/Level2.json: warning: MaxCountTrain: 11 trains moving at once is "
         "implausibly many: at most 10 are expected"},
        {"Levels/Json/Level2.json", "MoneyCount", 201,
         "Levels/Json/Level2.json: warning: MoneyCount: a win paying 201 coins is implausibly "
         "many: at most 200 are expected"},
        {"Levels/Json/Level2.json", "BufferCount", -1,
         "Levels/Json/Level2.json: warning: BufferCount: a number of waiting places from 0 up, "
         "found -1 (it only informs)"},
        {"Levels/Json/Level2.json", "BufferCount", 6,
         "Levels/Json/Level2.json: warning: BufferCount: 6 waiting places is implausibly many: "
         "at most 5 are expected (it only informs)"},
        {"Levels/Json/Level2.json", "StartTrailCount", -3,
         "Levels/Json/Level2.json: warning: StartTrailCount: a number of start trails from 0 up, "
         "found -3 (it only informs)"},
        {"Levels/Json/Level2.json", "StartTrailCount", 11,
         "Levels/Json/Level2.json: warning: StartTrailCount: 11 start trails is implausibly "
         "many: at most 10 are expected (it only informs)"},
        {"Levels/Configs/Level2.json", "MoneyCount", -5,
         "Levels/Configs/Level2.json: warning: MoneyCount: in the defaults the level file "
         "replaces: a win pays coins from 0 up, found -5"},
    };
    // Counts warning lines by their marker. The summary at the end has the word "warnings" but not
    // ": warning: ", so it does not add to the count.
    const auto warnings = [](const CheckRun& run) {
        std::size_t count = 0;
        for (auto at = run.output.find(": warning: "); at != std::string::npos;
             at = run.output.find(": warning: ", at + 1)) {
            ++count;
        }
        return count;
    };
    // The clean copy has warnings of its own, so its count is the base to compare with. The
    // temporary MapAssets lives until the end of this statement, long enough for its folder to be
    // there while the check runs.
    const std::size_t shipped = warnings(Check(MapAssets().Root()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MapAssets assets;
        Json json = assets.ReadJson(c.file);
        json[c.field] = c.value;
        assets.WriteJson(c.file, json);
        const CheckRun run = Check(assets.Root());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.Says(assets.Root().generic_string() + "/" + c.line + "\n")) << run.output;
        // Exactly one warning more than the clean copy: the slip is reported once, and it sets off
        // no second message on another field or file.
        EXPECT_EQ(warnings(run), shipped + 1) << run.output;
    }
}

// The files named lie in a scratch folder, while the palette they are judged by comes from the
// shipped assets given as the first argument. That is how a level file can be checked before it is
// put in place.
TEST(LevelsCheck, ChecksNamedFilesAgainstTheAssetsLevel) {
    const TempAssets scratch;
    Json level = scratch.ReadJson("Levels/Json/Level2.json");
    // The palette has "Blue". Keys are compared with their case, so "blue" is unknown, and the
    // near match is what brings the hint at the end of the expected message.
    level["TrainListDatas"][0]["TrainDatas"][1]["MaterialDataName"] = "blue";
    scratch.WriteJson("Level2.json", level);
    scratch.WriteText("notes.json", "{}");
    const std::string loose = scratch.Path("Level2.json").generic_string();
    const std::string notes = scratch.Path("notes.json").generic_string();
    // This path is named but no file is written to it, so the check has to report it and still go
    // on to the map named after it.
    const std::string missing = scratch.Path("Level9.json").generic_string();
    scratch.WriteText("Levels/Maps/Level1.json", "{\"name\": \"Sketch\"}");
    const std::string map = scratch.Path("Levels/Maps/Level1.json").generic_string();

    const CheckRun run = Check(RAILBOX_ASSETS_DIR, {loose, notes, missing, map});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Says(loose + ": error: TrainListDatas[0].TrainDatas[1].MaterialDataName: "
                                 "colour key 'blue' is not in palette 'Default' (keys are "
                                 "case-sensitive: did you mean 'Blue'?)\n"))
        << run.output;
    EXPECT_TRUE(run.Says(notes + ": error: not a level asset")) << run.output;
    EXPECT_TRUE(run.Says(missing + ": error: no such file\n")) << run.output;
    EXPECT_TRUE(run.Says(map + ": warning: not a level's map: its root object \"Sketch\" has no "
                               "Map component, so no level can be played on it\n"))
        << run.output;

    // Two files are named, so the summary speaks of 2 files, not of the whole folder. The expected
    // number of warnings is the number of touch size lines, which means no other warning is
    // allowed.
    const CheckRun shipped =
        Check(RAILBOX_ASSETS_DIR, {std::string(RAILBOX_ASSETS_DIR) + "/Levels/Json/Level3.json",
                                   std::string(RAILBOX_ASSETS_DIR) + "/Levels/Maps/Level3.json"});
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_TRUE(shipped.Says("levels check: 2 files, 0 errors, " +
                             std::to_string(TouchSizeWarnings(shipped.output)) + " warnings\n"))
        << shipped.output;
}

// Trains too long for the room a valid map gives them: each broken copy of level 1 (its map
// shortened, or a longer train in its level file) is named by warnings on the level file's train
// field with the map's object and the numbers. The shipped levels fit their maps.
TEST(LevelsCheck, WarnsOfTrainsTooLongForTheirMap) {
    using Edit = std::function<void(const MapAssets&)>;
    // The change is captured by copy, as the edit runs long after this call. Unlike the edits on
    // plain level files it needs MapAssets, because it goes through EditMap.
    auto editMap = [](std::function<void(Json&)> change) -> Edit {
        return [change](const MapAssets& assets) { assets.EditMap("Level1", change); };
    };
    struct Case {
        const char* name;
        Edit edit;
        // Expected warnings without the file name and severity, which the loop adds. They may be
        // fewer than the warnings given.
        std::vector<std::string> lines;
        // Warnings on the level file: a train too long for every lane has one per lane, and
        // only lane 2's is written out above.
        std::size_t warnings;
    };
    const Case cases[] = {
        {"lane 2's stop point moved towards the entry",
         editMap([](Json& m) {
             // The node's position and the path point it is tied to are changed together, so that
             // both describe the same place. A waiting train needs 4.40 m for itself and 1.65 m
             // for the reach of the one behind, 6.05 m in all, and has 0.80 m.
             ObjectAt(m, "Nodes/Stop2")["position"] = Json::array({4.2, 14.8});
             ComponentOf(m, "Nodes/Stop2", "TrackNode")["connections"][0]["point"] = 2;
         }),
         {"TrainListDatas[0].TrainDatas[0].CountWagons: "
          "a train of 2 wagons (4.40 m from its engine's centre to the back of its last wagon) "
          "does not fit lane 2 (\"Level1/Tracks/Lane2\"): its stop point \"Level1/Nodes/Stop2\" is "
          "0.80 m from the waiting entry \"Level1/Nodes/WaitingEntry\", and with the 1.65 m reach "
          "of an arriving train's front trigger it needs 6.05 m; a train arriving while it waits "
          "there stops behind it for ever and the level can lock"},
         1},
        {"gate moved near the end of the exit path",
         editMap([](Json& m) {
             // The gate comes to stand 3.50 m before the end of the exit path. A train of 4.40 m
             // stopping at that end must also clear the 0.30 m of the trigger, 4.70 m together, so
             // its last wagon is still inside.
             ObjectAt(m, "Gate")["position"] = Json::array({9.6, 25.443});
         }),
         {"TrainListDatas[0].TrainDatas[0].CountWagons: "
          "a train of 2 wagons (4.40 m from its engine's centre to the back of its last wagon) "
          "is still in the exit gate \"Level1/Gate\" when it is served: the end of the exit path "
          "\"Level1/Nodes/ExitEnd\" is 3.50 m beyond the gate on \"Level1/Tracks/Exit\", but the "
          "train needs 4.70 m (its length and the 0.30 m the gate's trigger reaches along the "
          "track) for its last wagon to leave the trigger; the gate stays open for ever"},
         1},
        {"trail's ready node moved towards its start",
         editMap([](Json& m) {
             // Again both position and path point move. Behind the ready node there must be room
             // for two trains of 4.40 m and the 1.65 m reach of the second, 10.45 m, but only 0.39
             // m is left.
             ObjectAt(m, "Nodes/Ready0")["position"] = Json::array({8.2, -13.747});
             ComponentOf(m, "Nodes/Ready0", "TrackNode")["connections"][0]["point"] = 1;
         }),
         {"TrainListDatas[0].TrainDatas[1].CountWagons: "
          "a train of 2 wagons (4.40 m from its engine's centre to the back of its last wagon) "
          "does not fit behind TrainDatas[0] (2 wagons, 4.40 m) on start trail 0 "
          "(\"Level1/Tracks/Trail0\"): the ready node \"Level1/Nodes/Ready0\" is 0.39 m from the "
          "trail's start, and the two queued trains with the 1.65 m reach of this one's front "
          "trigger need 10.45 m; its wagons pile up at the trail's start"},
         1},
        {"a train of five wagons",
         [](const MapAssets& assets) {
             // Five wagons make the train 9.50 m long, too long in three places. The trail needs
             // 9.50 + 4.40 + 1.65 = 15.55 m and has 13.00; lane 2 needs 9.50 + 1.65 = 11.15 m and
             // has 10.00; the exit needs 9.50 + 0.30 = 9.80 m and has 9.00. With one warning for
             // the trail, one for each of the five lanes and one for the gate, the total is 7.
             Json level = assets.ReadJson("Levels/Json/Level1.json");
             level["TrainListDatas"][0]["TrainDatas"][1]["CountWagons"] = 5;
             Json& blue = level["BoxFeederDatas"][0]["BoxLineDatas"][1]["BoxDatas"];
             // The train grows from 2 wagons to 5, so blue needs three more boxes. Without them
             // the level could not be won, which is an error, and the exit code 0 expected below
             // would not come about.
             for (int i = 0; i < 3; ++i) {
                 blue.push_back(blue[0]);
             }
             assets.WriteJson("Levels/Json/Level1.json", level);
         },
         {"TrainListDatas[0].TrainDatas[1].CountWagons: "
          "a train of 5 wagons (9.50 m from its engine's centre to the back of its last wagon) "
          "does not fit behind TrainDatas[0] (2 wagons, 4.40 m) on start trail 0 "
          "(\"Level1/Tracks/Trail0\"): the ready node \"Level1/Nodes/Ready0\" is 13.00 m from the "
          "trail's start, and the two queued trains with the 1.65 m reach of this one's front "
          "trigger need 15.55 m; its wagons pile up at the trail's start",
          "TrainListDatas[0].TrainDatas[1].CountWagons: "
          "a train of 5 wagons (9.50 m from its engine's centre to the back of its last wagon) "
          "does not fit lane 2 (\"Level1/Tracks/Lane2\"): its stop point \"Level1/Nodes/Stop2\" is "
          "10.00 m from the waiting entry \"Level1/Nodes/WaitingEntry\", and with the 1.65 m reach "
          "of an arriving train's front trigger it needs 11.15 m; a train arriving while it waits "
          "there stops behind it for ever and the level can lock",
          "TrainListDatas[0].TrainDatas[1].CountWagons: "
          "a train of 5 wagons (9.50 m from its engine's centre to the back of its last wagon) "
          "is still in the exit gate \"Level1/Gate\" when it is served: the end of the exit path "
          "\"Level1/Nodes/ExitEnd\" is 9.00 m beyond the gate on \"Level1/Tracks/Exit\", but the "
          "train needs 9.80 m (its length and the 0.30 m the gate's trigger reaches along the "
          "track) for its last wagon to leave the trigger; the gate stays open for ever"},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapAssets assets;
        c.edit(assets);
        const std::string level = assets.Shown("Levels/Json/Level1.json");

        const CheckRun run = Check(assets.Root());

        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The named lines must be there, and the total after the loop rules out further ones. For
        // the train of five wagons it is 7 + 1 for TestLoop.json, plus the touch size lines
        // counted in the same output.
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(run.Says(level + ": warning: " + line + "\n")) << run.output;
        }
        // TestLoop.json's own warning comes with the broken copy's.
        EXPECT_TRUE(run.Says(", 0 errors, " +
                             std::to_string(c.warnings + 1 + TouchSizeWarnings(run.output)) +
                             " warnings\n"))
            << run.output;
    }
}

// The sizes come from the prefabs the game's pools are made from; without them the trains are
// not measured, and the level file says why.
TEST(LevelsCheck, MeasuresTheTrainsOnTheGamesPrefabs) {
    const MapAssets assets;
    engine::ResourceStore store(assets.Root());
    {
        // Stands in a block of its own, so this headless map is gone before the checks below run.
        HeadlessMap headless(store);
        std::string error;
        const auto sizes = headless.TrainSizes(&error);
        ASSERT_TRUE(sizes) << error;
        // The trigger's centre is 1.25 ahead of the engine's and the trigger is 0.8 deep, so it
        // reaches 1.25 + 0.4 = 1.65 m. This is the reach quoted in the warnings of the test above.
        EXPECT_FLOAT_EQ(sizes->TriggerReach, 1.25f + 0.8f / 2);
        EXPECT_FLOAT_EQ(sizes->WagonBack, 1.4f / 2);
        // The first wagon sits 2.0 behind the engine, each further one 1.7 behind the last, and
        // half a wagon, 0.7, sticks out at the back: 2.0 + 3.4 + 0.7 = 6.1 for three wagons. The
        // same sum gives the 4.40 m for two and the 9.50 m for five seen above.
        EXPECT_FLOAT_EQ(sizes->Length(3), 2.0f + 2 * 1.7f + 0.7f);
    }

    Json engine = assets.ReadJson("Prefabs/Engine.json");
    // Moving the front trigger to 3.2 raises the reach to 3.2 + 0.4 = 3.60 m. A train of three
    // wagons then needs 6.10 + 3.60 = 9.70 m on a lane with 8.40 m. The warning appears though no
    // level or map was touched, which shows that the measure is taken from the prefab.
    ObjectAt(engine, "Front")["position"] = Json::array({0, 3.2});
    assets.WriteJson("Prefabs/Engine.json", engine);
    const CheckRun reaching = Check(assets.Root());
    EXPECT_TRUE(reaching.Says(assets.Shown("Levels/Json/Level3.json") +
                              ": warning: TrainListDatas[0].TrainDatas[1].CountWagons: a train of "
                              "3 wagons (6.10 m from its engine's centre to the back of its last "
                              "wagon) does not fit lane 2 (\"Level3/Tracks/Lane2\"): its stop "
                              "point \"Level3/Nodes/Stop2\" is 8.40 m from the waiting entry "
                              "\"Level3/Nodes/WaitingEntry\", and with the 3.60 m reach of an "
                              "arriving train's front trigger it needs 9.70 m;"))
        << reaching.output;

    // Without its collider the engine prefab can no longer be built, so there are no sizes to
    // measure with. The level file gets a single warning giving the builder's reason, in place of
    // warnings on its trains.
    RemoveComponent(engine, "Front", "Collider");
    assets.WriteJson("Prefabs/Engine.json", engine);
    const CheckRun run = Check(assets.Root());
    EXPECT_TRUE(run.Says(assets.Shown("Levels/Json/Level1.json") +
                         ": warning: the trains are not measured against map 'Level1': the train "
                         "prefabs cannot be built: " +
                         assets.Shown("Prefabs/Engine.json") +
                         ": object \"TrainEngine/Front\": a TrainCollisionHandler needs a trigger "
                         "Collider on its own object\n"))
        << run.output;
}

// The game builds a level's map through the same code: a map it cannot play is refused whole,
// with the first reason, and leaves nothing behind.
TEST(LevelsCheck, TheGamesMapBuilderRefusesWhatTheCheckRefuses) {
    const MapAssets assets;
    // The same edit as the row about a lane too few in NamesEachFaultOfABrokenMap, so the reason
    // the game gives can be compared with the one the check prints.
    assets.EditMap("Level1", [](Json& m) {
        ComponentOf(m, "Nodes/WaitingEntry", "JunctionSwitch")["bridges"].erase(4);
    });
    engine::ResourceStore store(assets.Root());
    // Must exist before the map is built: Instantiate is given neither a store nor a scene, and
    // what it creates is looked for in this object's scene afterwards.
    HeadlessMap headless(store);
    game::LevelFindings findings;
    std::string error;

    // A refusal is a null result, with the reason in error and the same fault as an entry in
    // findings.
    EXPECT_EQ(game::MapRules::Instantiate("Level1", nullptr, findings, &error), nullptr);

    EXPECT_EQ(error, assets.Shown("Levels/Maps/Level1.json") +
                         ": object \"Level1/Nodes/WaitingEntry\": field \"bridges\": the waiting "
                         "path's entry has 4 bridges for 5 waiting places (with the extra "
                         "place): bridge k is lane k, so a train given place 4 has no lane");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].IsError());
    // Building may have created objects before the rules turned the map down. A destroyed root can
    // still be listed by the scene, so the test asks whether each one is marked as destroyed and
    // not whether the list is empty.
    for (const engine::SceneObject* root : headless.GetScene().Roots()) {
        EXPECT_TRUE(root->IsDestroyed()) << root->Name();
    }
}

// Gives the export tests a temporary copy of the level assets, which also takes the exported
// files, and collects what is logged while a test runs.
class LevelsExport : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink receives a view of the text, so each line is copied into a string of its own.
        // The lambda holds a pointer to this fixture and must not be called after the fixture is
        // gone.
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    // Takes the sink out again before the fixture and its list of lines are destroyed; otherwise a
    // log line from a later test would go to an object that no longer exists.
    void TearDown() override { engine::Log::SetSink(nullptr); }

    TempAssets folder;
    std::vector<std::string> lines;
};

TEST_F(LevelsExport, WritesTheLevelFileIntoTheDataFolderAndLogsIt) {
    std::ostringstream err;
    EXPECT_EQ(RunLevelsExport(RAILBOX_ASSETS_DIR, 2, folder.Path("data"), err), 0) << err.str();
    const auto file = folder.Path("data/Resources/Levels/Json/Level2.json");
    // Compares the whole list, so exactly one line may be logged, and it must give the full path
    // of the file written.
    EXPECT_EQ(lines, std::vector<std::string>{"LevelConfig saved in: " + file.string()});
    // The export of level 2's configuration must equal the level file in the assets character for
    // character. Whoever changes the configuration's defaults, the level file or the way JSON is
    // written has to keep the two alike.
    EXPECT_EQ(folder.ReadText("data/Resources/Levels/Json/Level2.json"),
              folder.ReadText("Levels/Json/Level2.json"));
    EXPECT_TRUE(err.str().empty());
}

TEST_F(LevelsExport, RefusesAMissingOrBrokenConfiguration) {
    // The configuration is valid JSON and has a map but no palette, so the refusal comes from a
    // missing field and not from the parser.
    folder.WriteText("Levels/Configs/Level2.json", "{\"Map\": \"Level2\"}");
    struct Case {
        int level;
        std::string says;
    };
    const Case cases[] = {
        {0, "levels export: level numbers start at 1, not 0"},
        {31, "Levels/Configs/Level31.json: missing file"},
        {2, "Levels/Configs/Level2.json: MaterialSo: is missing"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(RunLevelsExport(folder.Root(), c.level, folder.Path("data"), err), 1);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    // Looked at after all three refusals: not even an empty data folder may be left behind, and
    // nothing may have been logged as saved.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("data")));
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

TEST(LevelsDraw, DrawsTheMapOfTheLevelsConfigurationOrNamesWhatIsWrong) {
    // This copy has the level files but not the maps, so the one map needed is put in by hand. It
    // is TestLoop and not the level's usual map, which shows that the configuration's Map field
    // decides what is drawn.
    const game::testing::TempAssets assets;
    std::filesystem::create_directories(assets.Path("Levels/Maps"));
    std::filesystem::copy(std::filesystem::path(RAILBOX_ASSETS_DIR) / "Levels/Maps/TestLoop.json",
                          assets.Path("Levels/Maps/TestLoop.json"));
    engine::Json config = assets.ReadJson("Levels/Configs/Level1.json");
    config["Map"] = "TestLoop";
    assets.WriteJson("Levels/Configs/Level1.json", config);

    const auto picture = assets.Path("level1.png");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunLevelsDraw(assets.Root(), 1, picture, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
    EXPECT_NE(out.str().find("level1.png"), std::string::npos);

    // The same configuration is changed once more to name a map that does not exist. The picture
    // of the first run is still there, so the refusal is judged by the exit code and the message,
    // not by the file.
    config["Map"] = "NoSuchMap";
    assets.WriteJson("Levels/Configs/Level1.json", config);
    std::ostringstream refused;
    EXPECT_EQ(RunLevelsDraw(assets.Root(), 1, picture, out, refused), 1);
    EXPECT_NE(refused.str().find("NoSuchMap"), std::string::npos) << refused.str();
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

using engine::Vec2;

// Channels run from 0 to 1, and one step of an 8-bit channel is 1/255. The allowance of one and a
// half steps accepts a value that was rounded to a neighbour, as 201 for 200, and rejects 202.
// Without a pixel colour the answer is false.
bool Near(std::optional<engine::Color> seen, engine::Color wanted) {
    constexpr float kStep = 1.5f / 255;
    return seen && std::abs(seen->r - wanted.r) < kStep && std::abs(seen->g - wanted.g) < kStep &&
           std::abs(seen->b - wanted.b) < kStep;
}

// Reads the file in binary mode, so that each byte arrives unchanged and the comparison of two
// pictures is exact. A file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Level 1's map with its boxes: the picture written is the one examined here (the software
// renderer draws the same pixels every time).
TEST(LevelsDraw, ShowsTheLevelsBoxesTheNumberedLanesAndTheGateWithLabelsApart) {
    const TempAssets folder;
    const auto written = folder.Path("level1.png");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunLevelsDraw(RAILBOX_ASSETS_DIR, 1, written, out, err), 0) << err.str();

    engine::ResourceStore store(RAILBOX_ASSETS_DIR);
    const auto level = game::LevelConfigLoader(store).Load(1);
    ASSERT_TRUE(level) << level.Refusal;
    std::string error;
    // Draws the picture a second time, directly and with the level, map and title the command
    // uses. Pixels and labels can be asked for on this object but not on the file, and the
    // comparison of bytes below ties the two together. The title is part of the picture, so a
    // change to the command's title has to be made here too.
    const auto picture =
        MapPicture::Draw(store, "Level1", &*level.Config, "Level 1: map Level1", &error);
    ASSERT_NE(picture, nullptr) << error;
    ASSERT_TRUE(picture->Save(folder.Path("again.png"), &error)) << error;
    EXPECT_EQ(Bytes(written), Bytes(folder.Path("again.png")));

    // Feeder0 stands at (4.2, 8.2); its lines' fronts are 1.1 to the right, 0.45 below and
    // above, and each box behind the front is 1.2 × (k + 0.15) further right. Line 0 holds two
    // red boxes, line 1 two blue ones.
    const engine::Color red = level.Config->GetMaterialDataByName("Red")->Color;
    const engine::Color blue = level.Config->GetMaterialDataByName("Blue")->Color;
    EXPECT_TRUE(Near(picture->ColorAt(picture->PixelOf({5.3f, 7.75f, 0})), red));
    EXPECT_TRUE(Near(picture->ColorAt(picture->PixelOf({5.3f + 1.38f, 7.75f, 0})), red));
    EXPECT_FALSE(Near(picture->ColorAt(picture->PixelOf({5.3f + 2.58f, 7.75f, 0})), red));
    EXPECT_TRUE(Near(picture->ColorAt(picture->PixelOf({5.3f, 8.65f, 0})), blue));
    EXPECT_TRUE(Near(picture->ColorAt(picture->PixelOf({5.3f + 1.38f, 8.65f, 0})), blue));

    // The bought fifth lane is dashed: along the straight part of lanes 3 and 4 (away from the
    // labels), lane 3 is drawn whole and lane 4 shows what lies below between its dashes.
    const engine::Color lane = engine::Color::Hex(0x8E7CC3);
    // Counts the pixels on an upright line through the map that do not have the lane's colour. In
    // the map y grows upwards and in the picture downwards, so the walk from 18.7 to 21.6 counts
    // the pixel row down. Pixels covered by a label are left out, as they say nothing about the
    // lane below.
    const auto under = [&](float x) {
        int other = 0;
        const Vec2 top = picture->PixelOf({x, 21.6f, 0});
        for (Vec2 at = picture->PixelOf({x, 18.7f, 0}); at.y > top.y; --at.y) {
            const auto& labels = picture->Labels();
            if (std::none_of(labels.begin(), labels.end(), [&](const MapPicture::Label& label) {
                    return label.Box.Contains(at);
                })) {
                other += Near(picture->ColorAt(at), lane) ? 0 : 1;
            }
        }
        return other;
    };
    // At x 6.6 runs the dashed lane 4, whose gaps add up to more than 20 pixels. At x 5.4 runs
    // lane 3, where a single pixel of another colour would fail the test.
    EXPECT_GT(under(6.6f), 20);
    EXPECT_EQ(under(5.4f), 0);

    // The label texts are gathered first so that a plain search can find them. Other labels may be
    // there too: the list below names those that must not be missing.
    std::vector<std::string> texts;
    for (const MapPicture::Label& label : picture->Labels()) {
        texts.push_back(label.Text);
    }
    for (const char* text :
         {"lane 0", "lane 1", "lane 2", "lane 3", "lane 4, bought", "exit gate",
          "feeder 0 (Feeder0)", "Ready0 · ready", "ExitDecision · exit decision [0→1]"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
    const auto& labels = picture->Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const engine::RectF a = labels[i].Box;
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= MapPicture::kWidth &&
                    a.y + a.h <= MapPicture::kHeight)
            << labels[i].Text;
        // Starting at i + 1 compares each pair of labels once and no label with itself.
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const engine::RectF b = labels[j].Box;
            // Two boxes overlap when their ranges cross both across and down. The comparisons are
            // strict, so boxes that merely touch are accepted: with one from 0 to 10 and the next
            // from 10 to 20, 10 < 10 is false.
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                << labels[i].Text << " overlaps " << labels[j].Text;
        }
    }
}

TEST(LevelsDraw, DrawsTheConfigurationsBoxesWhenTheLevelFileIsRefused) {
    const MapAssets assets;
    Json level = assets.ReadJson("Levels/Json/Level1.json");
    // The palette has no Purple, so the level file is refused while the configuration and the map
    // stay good. That leaves everything needed for a picture except the level file's own boxes.
    level["TrainListDatas"][0]["TrainDatas"][0]["MaterialDataName"] = "Purple";
    assets.WriteJson("Levels/Json/Level1.json", level);
    std::ostringstream out;
    std::ostringstream err;

    // Drawing still succeeds with exit code 0, unlike the case of a missing map. The trouble with
    // the level file goes to the error stream, along with the note on where the boxes shown come
    // from.
    EXPECT_EQ(RunLevelsDraw(assets.Root(), 1, assets.Path("level1.png"), out, err), 0);

    EXPECT_NE(err.str().find("levels draw: Level 1 cannot be played: "), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("; the boxes are drawn from the configuration's defaults\n"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(assets.Path("level1.png")));
}

}  // namespace
}  // namespace tools
