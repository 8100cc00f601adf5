// RegisterWorldComponents: the factories of the level entry point, with its pools, and of the
// map root, with their field checks and the references resolved once the tree is built.
#include "game/world/RegisterWorldComponents.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Platform.h"
#include "engine/core/PoolData.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateReferences.h"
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

using engine::FieldReader;
using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using References = engine::TemplateReferences;
using Reference = References::Reference;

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
std::pair<engine::PoolData<T>, Reference> ReadPoolData(FieldReader& fields, const char* key,
                                                       const char* typeName) {
    fields.Require(key);
    engine::PoolData<T> data;
    Reference container;
    if (std::optional<FieldReader> pool = fields.Object(key)) {
        pool->Require({"container", "template"});
        data.size = pool->Index("size", 0);
        container = References::Read(*pool, "container");
        const std::string path = pool->Text("template");
        if (!engine::Platform::Resources().Exists(path)) {
            pool->Fail("template", "names \"" + path + "\", which is not a template of the assets");
        }
        data.objectTemplate = PrefabTemplate<T>(path, typeName);
        pool->Finish();
    }
    return {std::move(data), std::move(container)};
}

void AddEntryPoint(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    auto [trains, trainContainer] = ReadPoolData<TrainEngine>(fields, "trainPool", "TrainEngine");
    auto [wagons, wagonContainer] = ReadPoolData<FreightWagon>(fields, "wagonPool", "FreightWagon");
    auto [boxes, boxContainer] = ReadPoolData<Box>(fields, "boxPool", "Box");
    fields.Require("gameplayParent");
    const Reference gameplayParent = References::Read(fields, "gameplayParent");
    fields.Finish();
    // The pools are made when the object is created, which needs the containers: the component
    // is added once the whole tree exists, before it is activated.
    builder.Defer([&object, &builder, trains = std::move(trains), wagons = std::move(wagons),
                   boxes = std::move(boxes), trainContainer = trainContainer,
                   wagonContainer = wagonContainer, boxContainer = boxContainer,
                   gameplayParent]() mutable {
        trains.container = &References::Resolve(object, builder, trainContainer).GetTransform();
        wagons.container = &References::Resolve(object, builder, wagonContainer).GetTransform();
        boxes.container = &References::Resolve(object, builder, boxContainer).GetTransform();
        CoreInitialData core;
        core.GameplayParent = &References::Resolve(object, builder, gameplayParent).GetTransform();
        object.AddComponent<EntryPoint>(std::move(trains), std::move(wagons), std::move(boxes),
                                        core);
    });
}

void AddMap(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    fields.Require("startTrails");
    Map& map = object.AddComponent<Map>();
    map.LevelTextColor = fields.ColorValue("levelTextColor", map.LevelTextColor);
    References::BindComponent<WaitingPathController>(
        object, fields, "waitingPathController", builder, "WaitingPathController",
        [&map](WaitingPathController& controller) { map.WaitingPathController = &controller; });
    if (fields.Has("backStepAnimator")) {
        References::BindComponent<BackStepAnimator>(
            object, fields, "backStepAnimator", builder, "BackStepAnimator",
            [&map](BackStepAnimator& gate) { map.BackStepAnimator = &gate; });
    }
    References::BindComponents<engine::SplinePath>(
        object, fields, "startTrails", builder, "SplinePath",
        [&map](std::vector<engine::SplinePath*> trails) { map.StartTrails = std::move(trails); });
    References::BindComponents<TrainBoxFeeder>(
        object, fields, "boxFeeders", builder, "TrainBoxFeeder",
        [&map](std::vector<TrainBoxFeeder*> feeders) { map.BoxFeeders = std::move(feeders); });
    fields.Finish();
}

}  // namespace

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    registry.Register("EntryPoint", AddEntryPoint);
    registry.Register("Map", AddMap);
}

}  // namespace game
