// RegisterWorldComponents: the factories of the level entry point, with its pools, and of the
// map root, with their field checks and the references resolved once the tree is built.
#include "game/world/RegisterWorldComponents.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Platform.h"
#include "engine/core/PoolData.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateFields.h"
#include "engine/tracks/SplinePath.h"
#include "game/boxes/Box.h"
#include "game/boxes/TrainBoxFeeder.h"
#include "game/trains/BackStepAnimator.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/WaitingPathController.h"
#include "game/world/CoreInitialData.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"

namespace game {
namespace {

using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using engine::TemplateError;
using Fields = engine::TemplateFields;

// The builder of a pool's copies: an instance of the prefab at `path` under the pool's
// container. The prefab was there when the scene was built; a copy that still cannot be made
// is a broken installation, which the entry point reports.
template <class T>
std::function<T&(SceneObject*)> PrefabTemplate(std::string path, const char* typeName) {
    return [path, typeName](SceneObject* parent) -> T& {
        std::string error;
        SceneObject* copy = engine::Platform::Scenes().Instantiate(path, parent, &error);
        if (!copy) {
            throw std::runtime_error(error);
        }
        T* component = copy->GetComponent<T>();
        if (!component) {
            copy->GetScene().Destroy(*copy);
            throw std::runtime_error(path + ": the root object has no " + typeName);
        }
        return *component;
    };
}

// A pool's settings, and the path of its container, which is resolved with the tree.
template <class T>
std::pair<engine::PoolData<T>, std::string> ReadPoolData(const Json& fields, const char* key,
                                                         const char* typeName) {
    Fields::Require(fields, key);
    const Json& pool = fields.at(key);
    if (!pool.is_object()) {
        throw TemplateError(std::string("field \"") + key + "\" is not an object");
    }
    engine::PoolData<T> data;
    std::string container;
    Fields::Within(key, [&] {
        Fields::OnlyKnown(pool, {"size", "container", "template"});
        Fields::Require(pool, "container");
        Fields::Require(pool, "template");
        data.size = Fields::Index(pool, "size", 0);
        container = TemplateBuilder::Text(pool, "container", "");
        const std::string path = TemplateBuilder::Text(pool, "template", "");
        if (!engine::Platform::Resources().Exists(path)) {
            throw TemplateError("field \"template\" names \"" + path +
                                "\", which is not a template of the assets");
        }
        data.objectTemplate = PrefabTemplate<T>(path, typeName);
    });
    return {std::move(data), std::move(container)};
}

void AddEntryPoint(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"trainPool", "wagonPool", "boxPool", "gameplayParent"});
    Fields::Require(fields, "gameplayParent");
    auto [trains, trainContainer] = ReadPoolData<TrainEngine>(fields, "trainPool", "TrainEngine");
    auto [wagons, wagonContainer] = ReadPoolData<FreightWagon>(fields, "wagonPool", "FreightWagon");
    auto [boxes, boxContainer] = ReadPoolData<Box>(fields, "boxPool", "Box");
    const std::string gameplayParent = TemplateBuilder::Text(fields, "gameplayParent", "");
    // The pools are made when the object is created, which needs the containers: the component
    // is added once the whole tree exists, before it is activated.
    builder.Defer([&object, &builder, trains = std::move(trains), wagons = std::move(wagons),
                   boxes = std::move(boxes), trainContainer, wagonContainer, boxContainer,
                   gameplayParent]() mutable {
        trains.container =
            &Fields::Resolve(object, builder, "trainPool.container", trainContainer).GetTransform();
        wagons.container =
            &Fields::Resolve(object, builder, "wagonPool.container", wagonContainer).GetTransform();
        boxes.container =
            &Fields::Resolve(object, builder, "boxPool.container", boxContainer).GetTransform();
        CoreInitialData core;
        core.GameplayParent =
            &Fields::Resolve(object, builder, "gameplayParent", gameplayParent).GetTransform();
        object.AddComponent<EntryPoint>(std::move(trains), std::move(wagons), std::move(boxes),
                                        core);
    });
}

void AddMap(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"levelTextColor", "waitingPathController", "backStepAnimator",
                               "startTrails", "boxFeeders"});
    Fields::Require(fields, "waitingPathController");
    Fields::Require(fields, "startTrails");
    Map& map = object.AddComponent<Map>();
    map.LevelTextColor = Fields::ReadColor(fields, "levelTextColor", map.LevelTextColor);
    Fields::BindComponent<WaitingPathController>(
        object, fields, "waitingPathController", builder, "WaitingPathController",
        [&map](WaitingPathController& controller) { map.WaitingPathController = &controller; });
    if (fields.contains("backStepAnimator")) {
        Fields::BindComponent<BackStepAnimator>(
            object, fields, "backStepAnimator", builder, "BackStepAnimator",
            [&map](BackStepAnimator& gate) { map.BackStepAnimator = &gate; });
    }
    Fields::BindComponents<engine::SplinePath>(
        object, fields, "startTrails", builder, "SplinePath",
        [&map](std::vector<engine::SplinePath*> trails) { map.StartTrails = std::move(trails); });
    Fields::BindComponents<TrainBoxFeeder>(
        object, fields, "boxFeeders", builder, "TrainBoxFeeder",
        [&map](std::vector<TrainBoxFeeder*> feeders) { map.BoxFeeders = std::move(feeders); });
}

}  // namespace

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    registry.Register("EntryPoint", AddEntryPoint);
    registry.Register("Map", AddMap);
}

}  // namespace game
