// HeadlessMap: a map template built with no window through the game's own code: a headless
// runtime whose registry carries the game's components, and the game's map builder and rules,
// so a tool says about a map what the game says when a level starts.
#pragma once

#include <optional>
#include <string>

#include "engine/core/BasicDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/WorldCamera.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/level/LevelFinding.h"
#include "game/world/TrainFit.h"
#include "tools/levels/TouchSizes.h"

namespace engine {
class ResourceStore;
class SceneObject;
}  // namespace engine

namespace game {
class Map;
}

namespace tools {

class HeadlessMap {
public:
    // The prefabs of the game scene's train and wagon pools.
    static constexpr const char* EnginePrefab = "Prefabs/Engine";
    static constexpr const char* WagonPrefab = "Prefabs/FreightWagon";
    // The prefab of the box pool.
    static constexpr const char* BoxPrefab = "Prefabs/Box";

    // Installs its runtime as the platform for as long as it lives; `resources` outlives it.
    explicit HeadlessMap(engine::ResourceStore& resources);
    HeadlessMap(const HeadlessMap&) = delete;
    HeadlessMap& operator=(const HeadlessMap&) = delete;

    // The objects of map `name`, whatever its root carries, as game::MapRules::Build makes
    // them; nullptr with the builder's reason among `findings`. They live as long as this.
    engine::SceneObject* Build(const std::string& name, game::LevelFindings& findings);
    engine::Scene& GetScene() { return runtime_.GetScene(); }
    // The assets' views, prefabs and scenes, as the game checks them at boot.
    engine::SceneManager::TemplateCheck CheckTemplates(engine::SceneManager::Scope scope) {
        return runtime_.Scenes().CheckTemplates(scope);
    }

    // The map `name` as a level is played on it (game::MapRules::Instantiate), for checking a
    // level file against it; nullptr, with the first reason the game refuses the map as one
    // error on `levelFile`, when it cannot be played. It lives as long as this.
    const game::Map* PlayedMap(const std::string& name, const std::string& levelFile,
                               game::LevelFindings& findings);
    // The sizes of the trains the game builds, measured on the engine and wagon prefabs its
    // pools are made from; nothing, with the reason in `error`, when they cannot be built.
    std::optional<game::TrainFit::Sizes> TrainSizes(std::string* error);
    // How wide the engine, the wagon, the box and its symbol draw, read from the prefabs the
    // pools are made from; nothing, with the reason in `error`, when they cannot be built.
    std::optional<TouchSizes::Pieces> PieceSizes(std::string* error);

    // The level scene's WorldCamera settings, as the scene file in `assets` gives them; the
    // defaults with the reason in `error` when the scene has none.
    static engine::WorldCamera::Settings LevelCameraSettings(const engine::ResourceStore& assets,
                                                             std::string* error);

    // Every finding on the map file itself, named `shownName`: the builder's refusal, the
    // rules' errors and warnings. A file whose root has no Map serves tests and examples, not
    // levels: one warning says so.
    static void CheckFile(engine::ResourceStore& resources, const std::string& name,
                          const std::string& shownName, game::LevelFindings& findings);

private:
    std::optional<float> SmallestSymbolShare(std::string* error);

    engine::MemoryPreferenceStore preferences_;
    engine::BasicDevice device_{"levels-tool"};
    engine::Runtime runtime_;
};

}  // namespace tools
