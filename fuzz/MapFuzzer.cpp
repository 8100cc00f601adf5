// MapFuzzer: a fuzzed rail map (assets/Levels/Maps) built as the game builds one: its scene
// objects, tracks, nodes and colliders under the game scene's gameplay parent, checked by the
// game's map rules, and when the game would play it, a shipped level played on it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/maps/MapLoader.h"
#include "fuzz/FuzzLevelPlay.h"
#include "game/level/LevelFinding.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"
#include "game/world/MapRules.h"

namespace {

engine::SceneObject* GameplayParent(game::EntryPoint& entry) {
    return entry.CoreData.GameplayParent ? &entry.CoreData.GameplayParent->Owner() : nullptr;
}

// The map's root name, "LevelN" for level N's map.
std::string RootName(std::string_view text) {
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    return json.is_object() && json.contains("name") && json["name"].is_string()
               ? json["name"].get<std::string>()
               : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzLevelPlay play;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::GameHarness& harness = play.Harness();
    const int level = fuzz::FuzzLevelPlay::LevelNamed(RootName(text));
    const std::string file = "Levels/Maps/Level" + std::to_string(level) + ".json";

    std::string error;
    engine::SceneObject* root =
        engine::MapLoader(harness.Scene(), harness.Resources(), harness.Runtime().Components())
            .LoadText(text, file, GameplayParent(harness.Entry()), &error);
    if (!root) {
        // A refusal always gives its reason, naming the file.
        if (!error.starts_with(file)) {
            __builtin_trap();
        }
        harness.Scene().FlushDestroyed();
        return 0;
    }
    game::Map* map = root->GetComponent<game::Map>();
    game::LevelFindings findings;
    if (map) {
        game::MapRules::Check(*map, file, findings);
    }
    if (!map || game::HasErrors(findings)) {
        harness.Scene().Destroy(*root);
        harness.Scene().FlushDestroyed();
        return 0;
    }
    const game::MapShape shape = game::MapRules::ShapeOf(*map);
    const game::LevelConfigLoader::Result result = play.Loader().Load(level, &shape);
    if (!result) {
        harness.Scene().Destroy(*root);
        harness.Scene().FlushDestroyed();
        return 0;
    }
    play.PlayOn(*map, level, *result.Config);
    return 0;
}
