// HeadlessMap: the runtime with the game's registry, and the map checks the level tools make.
#include "tools/levels/HeadlessMap.h"

#include <algorithm>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ArtBook.h"
#include "game/core/SceneNameConstants.h"
#include "game/flow/GameComponents.h"
#include "game/world/Map.h"
#include "game/world/MapRules.h"

namespace tools {

using game::LevelFinding;
using game::LevelFindings;

// preferences_ and device_ are declared before runtime_ in the class, so both exist when the
// runtime receives them and outlive it on destruction; keep that member order.
HeadlessMap::HeadlessMap(engine::ResourceStore& resources)
    : runtime_(resources, preferences_, device_) {
    // Must come before anything is built: CheckFile looks for game::Map on the built root, and the
    // game's components reach the runtime's registry here.
    game::RegisterGameComponents(runtime_.Components(), runtime_.Physics());
}

// Only builds. A root without a Map still comes back as an object, which lets CheckFile tell such
// a file from one the builder refuses with nullptr.
engine::SceneObject* HeadlessMap::Build(const std::string& name, LevelFindings& findings) {
    return game::MapRules::Build(name, nullptr, findings);
}

const game::Map* HeadlessMap::PlayedMap(const std::string& name, const std::string& levelFile,
                                        LevelFindings& findings) {
    // Filled by Instantiate and then dropped: the level file gets only the one reason in error,
    // while CheckFile reports a map file's own findings in full.
    LevelFindings mapFindings;
    std::string error;
    if (const game::Map* map = game::MapRules::Instantiate(name, nullptr, mapFindings, &error)) {
        return map;
    }
    findings.push_back({LevelFinding::Severity::Error, levelFile, "",
                        "the level's map '" + name + "' is refused: " + error});
    return nullptr;
}

// Builds one engine and one wagon, measures the pair and destroys both before returning, so only
// the sizes remain.
std::optional<game::TrainFit::Sizes> HeadlessMap::TrainSizes(std::string* error) {
    const engine::SceneManager& scenes = engine::Platform::Scenes();
    engine::SceneObject* train = scenes.Instantiate(EnginePrefab, nullptr, error);
    // Tried only after the engine was built, so error keeps the first failure's reason instead of
    // being overwritten by a later one.
    engine::SceneObject* wagon = train ? scenes.Instantiate(WagonPrefab, nullptr, error) : nullptr;
    std::optional<game::TrainFit::Sizes> sizes;
    std::string reason;
    if (wagon) {
        sizes = game::TrainFit::Measure(*train, *wagon, &reason);
        if (!sizes && error) {
            *error = std::string(EnginePrefab) + " and " + WagonPrefab + ": " + reason;
        }
    }
    // Runs on success and failure alike. If the engine was built but the wagon was not, wagon is
    // null and only the engine is destroyed.
    for (engine::SceneObject* built : {train, wagon}) {
        if (built) {
            built->GetScene().Destroy(*built);
        }
    }
    return sizes;
}

// The smallest share of its piece a colour's symbol is drawn at, as the art's list says; the
// symbols stretched over their piece (the VIP's rainbow) tell no colour apart and do not count.
std::optional<float> HeadlessMap::SmallestSymbolShare(std::string* error) {
    const std::optional<engine::ArtBook> art =
        engine::ArtBook::Load(engine::Platform::Resources(), error);
    if (!art) {
        return std::nullopt;
    }
    // Starting from 1 caps the result: shares of 0.6 and 0.45 give 0.45, a covering symbol of 0.3
    // is passed over, and a list with nothing to count gives 1.
    float smallest = 1;
    for (const engine::ArtBook::Symbol& symbol : art->Symbols()) {
        if (!symbol.Cover) {
            smallest = std::min(smallest, symbol.Share);
        }
    }
    return smallest;
}

// Works as TrainSizes does, with a box and the symbol share added: each step needs the one before,
// the first failure fills error, and whatever was built is destroyed at the end.
std::optional<TouchSizes::Pieces> HeadlessMap::PieceSizes(std::string* error) {
    const engine::SceneManager& scenes = engine::Platform::Scenes();
    engine::SceneObject* train = scenes.Instantiate(EnginePrefab, nullptr, error);
    engine::SceneObject* wagon = train ? scenes.Instantiate(WagonPrefab, nullptr, error) : nullptr;
    engine::SceneObject* box = wagon ? scenes.Instantiate(BoxPrefab, nullptr, error) : nullptr;
    std::optional<TouchSizes::Pieces> pieces;
    std::string reason;
    const std::optional<float> share = box ? SmallestSymbolShare(error) : std::nullopt;
    if (share) {
        pieces = TouchSizes::Measure(*train, *wagon, *box, *share, &reason);
        if (!pieces && error) {
            *error = std::string(EnginePrefab) + ", " + WagonPrefab + " and " + BoxPrefab + ": " +
                     reason;
        }
    }
    for (engine::SceneObject* built : {train, wagon, box}) {
        if (built) {
            built->GetScene().Destroy(*built);
        }
    }
    return pieces;
}

engine::WorldCamera::Settings HeadlessMap::LevelCameraSettings(const engine::ResourceStore& assets,
                                                               std::string* error) {
    engine::WorldCamera::Settings settings;
    const std::string path = std::string("Scenes/") + game::SceneNameConstants::LevelScene;
    const auto scene = assets.LoadJson(path, error);
    if (!scene) {
        return settings;
    }
    const engine::Json* found = nullptr;
    // A depth-first search that receives itself as an argument, since a lambda cannot call itself
    // by name. Once something is found, every later call returns at once.
    const auto visit = [&](const auto& self, const engine::Json& json) -> void {
        if (found) {
            return;
        }
        if (json.is_object() && json.value("type", "") == "WorldCamera") {
            found = &json;
            return;
        }
        if (json.is_structured()) {
            for (const engine::Json& child : json) {
                self(self, child);
            }
        }
    };
    visit(visit, *scene);
    if (!found) {
        if (error) {
            *error = path + " has no WorldCamera";
        }
        return settings;
    }
    // A missing or non-numeric key keeps the default already in settings. A scene giving only
    // topBar changes TopBar and leaves the other three as they were.
    const auto number = [&](const char* key, float fallback) {
        return found->contains(key) && (*found)[key].is_number() ? (*found)[key].get<float>()
                                                                 : fallback;
    };
    settings.TopBar = number("topBar", settings.TopBar);
    settings.BottomBar = number("bottomBar", settings.BottomBar);
    settings.Margin = number("margin", settings.Margin);
    settings.HeightLift = number("heightLift", settings.HeightLift);
    return settings;
}

void HeadlessMap::CheckFile(engine::ResourceStore& resources, const std::string& name,
                            const std::string& shownName, LevelFindings& findings) {
    HeadlessMap headless(resources);
    const std::string file = game::MapRules::FileOf(name);
    LevelFindings own;
    if (const engine::SceneObject* root = headless.Build(name, own)) {
        if (const auto* map = root->GetComponent<game::Map>()) {
            game::MapRules::Check(*map, file, own);
        } else {
            own.push_back({LevelFinding::Severity::Warning, file, "",
                           "not a level's map: its root object \"" + root->Name() +
                               "\" has no Map component, so no level can be played on it"});
        }
    }
    // Findings filed under the name FileOf gives are renamed to the one the caller shows; a
    // finding on another file keeps its name.
    for (LevelFinding& finding : own) {
        if (finding.File == file) {
            finding.File = shownName;
        }
        findings.push_back(std::move(finding));
    }
}

}  // namespace tools
