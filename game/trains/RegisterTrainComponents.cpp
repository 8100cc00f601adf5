// RegisterTrainComponents: the factories of the train prefabs' parts and the map's train-side
// objects, with their field checks and the references
// resolved once the tree is built.
#include "game/trains/RegisterTrainComponents.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateFields.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RegisterFxComponents.h"
#include "engine/maps/RegisterMapComponents.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/PathTracer.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"
#include "game/trains/AddWaitingPathObj.h"
#include "game/trains/BackStepAnimator.h"
#include "game/trains/EndNode.h"
#include "game/trains/EndNodePath.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/ParkingTrainTrigger.h"
#include "game/trains/StartStopNode.h"
#include "game/trains/StopPointNode.h"
#include "game/trains/TrainCollisionHandler.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainLifecycleManager.h"
#include "game/trains/TrainNodeBehavior.h"
#include "game/trains/WagonStarter.h"
#include "game/trains/WaitingPath.h"
#include "game/trains/WaitingPathController.h"
#include "tarnivo/TweenPlayer.h"

namespace game {
namespace {

using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using engine::TemplateError;
using Fields = engine::TemplateFields;

// A check run once the tree is built: the object carries a component the one named needs.
template <class T>
void NeedsOnSameObject(SceneObject& object, TemplateBuilder& builder, const char* self,
                       const char* needed) {
    builder.Defer([&object, &builder, self, needed] {
        if (!object.GetComponent<T>()) {
            throw Fields::ObjectError(
                object, builder,
                std::string("a ") + self + " needs a " + needed + " on its own object");
        }
    });
}

// An animation slot wired to the tween player on the object at the path held by `key`.
void BindAnimation(SceneObject& object, const Json& fields, const char* key,
                   TemplateBuilder& builder, AnimationSlot& slot) {
    if (!fields.contains(key)) {
        return;
    }
    Fields::BindComponent<tarnivo::TweenPlayer>(
        object, fields, key, builder, "TweenPlayer",
        [&slot](tarnivo::TweenPlayer& player) { slot.Attach(player); });
}

void AddTrainEngine(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"vipMaterial"});
    TrainEngine& engine = object.AddComponent<TrainEngine>();
    if (auto it = fields.find("vipMaterial"); it != fields.end()) {
        engine.SetVipMaterial(
            Fields::Within("vipMaterial", [&] { return engine::ReadMaterial(*it); }));
    }
    NeedsOnSameObject<engine::PathFollower>(object, builder, "TrainEngine", "PathFollower");
    NeedsOnSameObject<Wagon>(object, builder, "TrainEngine", "Wagon");
    NeedsOnSameObject<TrainLifecycleManager>(object, builder, "TrainEngine",
                                             "TrainLifecycleManager");
    NeedsOnSameObject<TrainNodeBehavior>(object, builder, "TrainEngine", "TrainNodeBehavior");
    builder.Defer([&object, &builder] {
        if (!object.GetComponentInChildren<engine::MeshRenderer>(true) ||
            !object.GetComponentInChildren<engine::ParticleSystem>(true) ||
            !object.GetComponentInChildren<TrainCollisionHandler>(true)) {
            throw Fields::ObjectError(object, builder,
                                      "a TrainEngine needs a MeshRenderer, a ParticleSystem "
                                      "and a TrainCollisionHandler on it or its children");
        }
    });
}

void AddWagon(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"isEngine"});
    Wagon& wagon = object.AddComponent<Wagon>();
    wagon.isEngine = TemplateBuilder::Flag(fields, "isEngine", false);
    NeedsOnSameObject<engine::PathTracer>(object, builder, "Wagon", "PathTracer");
}

void AddFreightWagon(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"body", "items", "outline", "load", "boxPoint", "moveAnim",
                               "jumpAnim", "boxCollectAnim"});
    for (const char* key : {"body", "outline", "load", "boxPoint"}) {
        Fields::Require(fields, key);
    }
    FreightWagon& wagon = object.AddComponent<FreightWagon>();
    NeedsOnSameObject<engine::PathTracer>(object, builder, "FreightWagon", "PathTracer");
    const std::string body = TemplateBuilder::Text(fields, "body", "");
    const std::string outline = TemplateBuilder::Text(fields, "outline", "");
    const std::string load = TemplateBuilder::Text(fields, "load", "");
    const std::string boxPoint = TemplateBuilder::Text(fields, "boxPoint", "");
    const std::vector<std::string> items = Fields::Paths(fields, "items");
    builder.Defer([&object, &builder, &wagon, body, outline, load, boxPoint, items] {
        SceneObject& bodyObject = Fields::Resolve(object, builder, "body", body);
        auto* bodyRenderer = bodyObject.GetComponent<engine::MeshRenderer>();
        if (!bodyRenderer) {
            throw Fields::ReferenceError(object, builder, "body", bodyObject, "MeshRenderer");
        }
        SceneObject& outlineObject = Fields::Resolve(object, builder, "outline", outline);
        auto* outlineEffect = outlineObject.GetComponent<engine::OutlineEffect>();
        if (!outlineEffect) {
            throw Fields::ReferenceError(object, builder, "outline", outlineObject,
                                         "OutlineEffect");
        }
        FreightWagon::Parts parts;
        std::vector<engine::MeshRenderer*> renderers;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string field = Fields::Indexed("items", i);
            SceneObject& item = Fields::Resolve(object, builder, field, items[i]);
            auto* renderer = item.GetComponent<engine::MeshRenderer>();
            if (!renderer) {
                throw Fields::ReferenceError(object, builder, field, item, "MeshRenderer");
            }
            renderers.push_back(renderer);
            parts.itemPositions.push_back(&item.GetTransform());
        }
        parts.outline = outlineEffect;
        parts.boxInWagonObj = &Fields::Resolve(object, builder, "load", load);
        parts.wagonPosition =
            &Fields::Resolve(object, builder, "boxPoint", boxPoint).GetTransform();
        wagon.SetRenderers(bodyRenderer, std::move(renderers));
        wagon.SetParts(std::move(parts));
    });
    BindAnimation(object, fields, "moveAnim", builder, wagon.MoveAnim);
    BindAnimation(object, fields, "jumpAnim", builder, wagon.JumpAnim);
    BindAnimation(object, fields, "boxCollectAnim", builder, wagon.BoxCollectAnim);
}

void AddWagonStarter(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {});
    WagonStarter& starter = object.AddComponent<WagonStarter>();
    builder.Defer([&object, &builder, &starter] {
        auto* wagon = object.GetComponent<FreightWagon>();
        if (!wagon) {
            throw Fields::ObjectError(object, builder,
                                      "a WagonStarter needs a FreightWagon on its own object");
        }
        starter.SetWagon(wagon);
    });
}

void AddPathTracer(SceneObject& object, const Json& fields, TemplateBuilder&) {
    Fields::OnlyKnown(fields, {"applyRotation"});
    object.AddComponent<engine::PathTracer>().SetApplyRotation(
        TemplateBuilder::Flag(fields, "applyRotation", true));
}

// A component without fields.
template <class T>
void AddPlain(SceneObject& object, const Json& fields, TemplateBuilder&) {
    Fields::OnlyKnown(fields, {});
    object.AddComponent<T>();
}

// A node marker: it means something only where a train passes a node.
template <class T>
void AddMarker(SceneObject& object, const Json& fields, TemplateBuilder& builder,
               const char* typeName) {
    AddPlain<T>(object, fields, builder);
    NeedsOnSameObject<engine::TrackNode>(object, builder, typeName, "TrackNode");
}

void AddWaitingPath(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"exitWaiting", "controller"});
    Fields::Require(fields, "controller");
    WaitingPath& path = object.AddComponent<WaitingPath>();
    path.exitWaiting = TemplateBuilder::Flag(fields, "exitWaiting", false);
    Fields::BindComponent<WaitingPathController>(
        object, fields, "controller", builder, "WaitingPathController",
        [&path](WaitingPathController& controller) { path.trainControlGame = &controller; });
    builder.Defer([&object, &builder, &path] {
        auto* junction = object.GetComponent<engine::JunctionSwitch>();
        if (!junction || !object.GetComponent<engine::TrackNode>()) {
            throw Fields::ObjectError(
                object, builder,
                "a WaitingPath needs a TrackNode and a JunctionSwitch on its own object");
        }
        path.junctionSwitch = junction;
    });
}

void AddWaitingPathController(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"addWaitingPathObj"});
    WaitingPathController& controller = object.AddComponent<WaitingPathController>();
    if (fields.contains("addWaitingPathObj")) {
        Fields::BindComponent<AddWaitingPathObj>(
            object, fields, "addWaitingPathObj", builder, "AddWaitingPathObj",
            [&controller](AddWaitingPathObj& extra) { controller.addWaitingPathObj = &extra; });
    }
}

void AddAddWaitingPathObj(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"controller", "backHiden", "backPunktir"});
    Fields::Require(fields, "controller");
    AddWaitingPathObj& extra = object.AddComponent<AddWaitingPathObj>();
    const auto optional = [&fields](const char* key) {
        return fields.contains(key) ? TemplateBuilder::Text(fields, key, "") : std::string();
    };
    const std::string controller = TemplateBuilder::Text(fields, "controller", "");
    const std::string hidden = optional("backHiden");
    const std::string dashed = optional("backPunktir");
    builder.Defer([&object, &builder, &extra, controller, hidden, dashed] {
        SceneObject& target = Fields::Resolve(object, builder, "controller", controller);
        auto* waiting = target.GetComponent<WaitingPathController>();
        if (!waiting) {
            throw Fields::ReferenceError(object, builder, "controller", target,
                                         "WaitingPathController");
        }
        SceneObject* hiddenObject =
            hidden.empty() ? nullptr : &Fields::Resolve(object, builder, "backHiden", hidden);
        SceneObject* dashedObject =
            dashed.empty() ? nullptr : &Fields::Resolve(object, builder, "backPunktir", dashed);
        extra.SetParts(waiting, hiddenObject, dashedObject);
    });
}

void AddBackStepAnimator(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"openAnim", "closeAnim"});
    BackStepAnimator& gate = object.AddComponent<BackStepAnimator>();
    BindAnimation(object, fields, "openAnim", builder, gate.OpenAnim);
    BindAnimation(object, fields, "closeAnim", builder, gate.CloseAnim);
    engine::NeedsTriggerCollider(object, builder, "BackStepAnimator");
}

void AddParkingTrainTrigger(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    AddPlain<ParkingTrainTrigger>(object, fields, builder);
    engine::NeedsTriggerCollider(object, builder, "ParkingTrainTrigger");
}

void AddTrainCollisionHandler(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    AddPlain<TrainCollisionHandler>(object, fields, builder);
    engine::NeedsTriggerCollider(object, builder, "TrainCollisionHandler");
}

}  // namespace

// Colliders are the engine's "Collider", registered with the same world; no train-side
// component adds one itself.
void RegisterTrainComponents(engine::ComponentRegistry& registry, engine::PhysicsWorld&) {
    registry.Register("TrainEngine", AddTrainEngine);
    registry.Register("Wagon", AddWagon);
    registry.Register("FreightWagon", AddFreightWagon);
    registry.Register("WagonStarter", AddWagonStarter);
    registry.Register("TrainLifecycleManager", AddPlain<TrainLifecycleManager>);
    registry.Register("TrainNodeBehavior", AddPlain<TrainNodeBehavior>);
    registry.Register("TrainCollisionHandler", AddTrainCollisionHandler);
    registry.Register("StartStopNode", [](SceneObject& o, const Json& f, TemplateBuilder& b) {
        AddMarker<StartStopNode>(o, f, b, "StartStopNode");
    });
    registry.Register("StopPointNode", [](SceneObject& o, const Json& f, TemplateBuilder& b) {
        AddMarker<StopPointNode>(o, f, b, "StopPointNode");
    });
    registry.Register("EndNode", [](SceneObject& o, const Json& f, TemplateBuilder& b) {
        AddMarker<EndNode>(o, f, b, "EndNode");
    });
    registry.Register("EndNodePath", [](SceneObject& o, const Json& f, TemplateBuilder& b) {
        AddMarker<EndNodePath>(o, f, b, "EndNodePath");
    });
    registry.Register("WaitingPath", AddWaitingPath);
    registry.Register("WaitingPathController", AddWaitingPathController);
    registry.Register("AddWaitingPathObj", AddAddWaitingPathObj);
    registry.Register("BackStepAnimator", AddBackStepAnimator);
    registry.Register("ParkingTrainTrigger", AddParkingTrainTrigger);
    if (!registry.Find("PathTracer")) {
        registry.Register("PathTracer", AddPathTracer);
    }
}

}  // namespace game
