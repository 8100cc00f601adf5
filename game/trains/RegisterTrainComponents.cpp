// RegisterTrainComponents: the factories of the train prefabs' parts and the map's train-side
// objects, with their field checks and the references
// resolved once the tree is built.
#include "game/trains/RegisterTrainComponents.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateReferences.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RegisterFxComponents.h"
#include "engine/fx/ShapeRenderer.h"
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

using engine::FieldReader;
using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using References = engine::TemplateReferences;
using Reference = References::Reference;

// A check run once the tree is built: the object carries a component the one named needs.
template <class T>
void NeedsOnSameObject(SceneObject& object, TemplateBuilder& builder, const char* self,
                       const char* needed) {
    // The check waits for the finished tree, so a prefab may list its components in either order:
    // a TrainEngine written before its PathFollower still passes. The two names are kept as bare
    // pointers until the check runs, which is why callers pass string literals; a temporary
    // string's text would be gone by then.
    builder.Defer([&object, &builder, self, needed] {
        if (!object.GetComponent<T>()) {
            throw References::ObjectError(
                object, builder,
                std::string("a ") + self + " needs a " + needed + " on its own object");
        }
    });
}

// An animation slot wired to the tween player on the object at the path held by `key`.
void BindAnimation(SceneObject& object, FieldReader& fields, const char* key,
                   TemplateBuilder& builder, AnimationSlot& slot) {
    // The key is optional. Without it the slot stays empty, and AnimationSlot still counts its
    // plays and pauses but calls nothing.
    if (!fields.Has(key)) {
        return;
    }
    // The slot is captured by reference because it is a member of a component already added to the
    // object. A slot local to the factory would be gone by the time the player is bound. The
    // attached player is likewise held by reference, so it has to live as long as the slot is
    // used.
    References::BindComponent<tarnivo::TweenPlayer>(
        object, fields, key, builder, "TweenPlayer",
        [&slot](tarnivo::TweenPlayer& player) { slot.Attach(player); });
}

void AddTrainEngine(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    TrainEngine& engine = object.AddComponent<TrainEngine>();
    // The VIP material is optional; without the field SetVipMaterial is not called and the engine
    // keeps its default. The nested reader is used up here, at once, since a material refers to no
    // other object.
    if (std::optional<FieldReader> vip = fields.Object("vipMaterial")) {
        engine.SetVipMaterial(engine::ReadMaterial(*vip));
    }
    fields.Finish();
    // Each requirement is queued as its own check, so the error names the exact component that is
    // missing. The templates' types are what is tested; the strings only feed the message, so the
    // two must be kept in step by hand.
    NeedsOnSameObject<engine::PathFollower>(object, builder, "TrainEngine", "PathFollower");
    NeedsOnSameObject<Wagon>(object, builder, "TrainEngine", "Wagon");
    NeedsOnSameObject<TrainLifecycleManager>(object, builder, "TrainEngine",
                                             "TrainLifecycleManager");
    NeedsOnSameObject<TrainNodeBehavior>(object, builder, "TrainEngine", "TrainNodeBehavior");
    // These three parts may sit on the engine's object or anywhere the child search reaches, so
    // the same-object check above does not fit. One message covers all three and does not tell
    // which one is absent.
    builder.Defer([&object, &builder] {
        if (!object.GetComponentInChildren<engine::MeshRenderer>(true) ||
            !object.GetComponentInChildren<engine::ParticleSystem>(true) ||
            !object.GetComponentInChildren<TrainCollisionHandler>(true)) {
            throw References::ObjectError(object, builder,
                                          "a TrainEngine needs a MeshRenderer, a ParticleSystem "
                                          "and a TrainCollisionHandler on it or its children");
        }
    });
}

void AddWagon(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    Wagon& wagon = object.AddComponent<Wagon>();
    // A wagon counts as an ordinary one unless its data says otherwise, so an engine's own Wagon
    // entry has to set the flag.
    wagon.isEngine = fields.Flag("isEngine", false);
    fields.Finish();
    NeedsOnSameObject<engine::PathTracer>(object, builder, "Wagon", "PathTracer");
}

void AddFreightWagon(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    // These four have no fallback: the deferred step below resolves each of them and throws when
    // the body or the outline lacks its component. The three animations stay out of the list
    // because BindAnimation accepts their absence.
    fields.Require({"body", "outline", "load", "boxPoint"});
    FreightWagon& wagon = object.AddComponent<FreightWagon>();
    NeedsOnSameObject<engine::PathTracer>(object, builder, "FreightWagon", "PathTracer");
    // The references are read into values now and resolved later. The reader is a local of this
    // factory and no longer exists when the deferred step runs, so nothing in that step may touch
    // `fields`.
    const Reference body = References::Read(fields, "body");
    const Reference outline = References::Read(fields, "outline");
    const Reference load = References::Read(fields, "load");
    const Reference boxPoint = References::Read(fields, "boxPoint");
    const std::vector<Reference> items = References::ReadList(fields, "items");
    // The references are captured by value because they are locals. The object, the builder and
    // the wagon are captured by reference, which holds because they live outside this function:
    // the wagon is the component owned by the object, not a local copy.
    builder.Defer([&object, &builder, &wagon, body, outline, load, boxPoint, items] {
        SceneObject& bodyObject = References::Resolve(object, builder, body);
        auto* bodyRenderer = bodyObject.GetComponent<engine::MeshRenderer>();
        if (!bodyRenderer) {
            throw References::ReferenceError(object, builder, body.naming, bodyObject,
                                             "MeshRenderer");
        }
        SceneObject& outlineObject = References::Resolve(object, builder, outline);
        auto* outlineEffect = outlineObject.GetComponent<engine::OutlineEffect>();
        if (!outlineEffect) {
            throw References::ReferenceError(object, builder, outline.naming, outlineObject,
                                             "OutlineEffect");
        }
        // Everything is gathered in locals first and handed to the wagon only at the end, so a
        // reference that fails to resolve throws before the wagon has received any of its parts.
        FreightWagon::Parts parts;
        std::vector<engine::MeshRenderer*> renderers;
        for (const Reference& itemPath : items) {
            SceneObject& item = References::Resolve(object, builder, itemPath);
            auto* renderer = item.GetComponent<engine::MeshRenderer>();
            if (!renderer) {
                throw References::ReferenceError(object, builder, itemPath.naming, item,
                                                 "MeshRenderer");
            }
            // The two lists grow together, after the renderer check, so entry i of both comes from
            // the same item: three items give three renderers and three positions, in the authored
            // order. An empty list gives two empty ones.
            renderers.push_back(renderer);
            parts.itemPositions.push_back(&item.GetTransform());
        }
        parts.outline = outlineEffect;
        // This is the object that OccupyWagon switches on when the box lands and Disable switches
        // off again. It needs no particular component, so resolving it is the whole check; the
        // same goes for the box point, of which only the transform is used.
        parts.boxInWagonObj = &References::Resolve(object, builder, load);
        parts.wagonPosition = &References::Resolve(object, builder, boxPoint).GetTransform();
        wagon.SetRenderers(bodyRenderer, std::move(renderers));
        wagon.SetParts(std::move(parts));
    });
    // These stay outside the deferred step because BindAnimation reads its key from the reader,
    // which must happen before Finish.
    BindAnimation(object, fields, "moveAnim", builder, wagon.MoveAnim);
    BindAnimation(object, fields, "jumpAnim", builder, wagon.JumpAnim);
    BindAnimation(object, fields, "boxCollectAnim", builder, wagon.BoxCollectAnim);
    fields.Finish();
}

void AddWagonStarter(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader::Component(json).Finish();
    WagonStarter& starter = object.AddComponent<WagonStarter>();
    // The lookup serves as both check and wiring: the starter needs the pointer itself, which
    // NeedsOnSameObject would test but not pass on.
    builder.Defer([&object, &builder, &starter] {
        auto* wagon = object.GetComponent<FreightWagon>();
        if (!wagon) {
            throw References::ObjectError(object, builder,
                                          "a WagonStarter needs a FreightWagon on its own object");
        }
        starter.SetWagon(wagon);
    });
}

void AddPathTracer(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    // Rotation is applied unless the data turns it off. The field is read and the reader finished
    // before the component is added, so a failure there leaves the object without a tracer.
    const bool applyRotation = fields.Flag("applyRotation", true);
    fields.Finish();
    object.AddComponent<engine::PathTracer>().SetApplyRotation(applyRotation);
}

// A component without fields.
template <class T>
void AddPlain(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader::Component(json).Finish();
    object.AddComponent<T>();
}

// A node marker: it means something only where a train passes a node.
constexpr std::string_view kPlaceSprite = "Place";
// The bay is longer along its second axis, 1.76 against 0.95, a little under twice its width.
constexpr engine::Vec2 kPlaceSize{0.95f, 1.76f};
constexpr engine::Color kPlaceColor{1, 1, 1, 0.55f};

// The type name is a fourth parameter, used only in the error text. It keeps this template from
// being registered directly as AddPlain is, so the registry entries wrap it in small lambdas.
template <class T>
void AddMarker(SceneObject& object, const Json& json, TemplateBuilder& builder,
               const char* typeName) {
    AddPlain<T>(object, json, builder);
    NeedsOnSameObject<engine::TrackNode>(object, builder, typeName, "TrackNode");
}

// A waiting place: where a train stops on its lane, marked on the ground as a bay.
void AddStopPointNode(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    AddMarker<StopPointNode>(object, json, builder, "StopPointNode");
    // The bay's shape is added here in code, so every stop point gets the same size, layer, colour
    // and sprite without its map data naming them. A change to the constants above changes all
    // bays.
    auto& bay = object.AddComponent<engine::ShapeRenderer>();
    bay.SetSize(kPlaceSize);
    bay.SetLayer(engine::ShapeRenderer::Layer::Ground);
    bay.SetOwnColor(kPlaceColor);
    bay.SetSprite(std::string(kPlaceSprite));
}

void AddWaitingPath(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    WaitingPath& path = object.AddComponent<WaitingPath>();
    path.exitWaiting = fields.Flag("exitWaiting", false);
    // The controller is bound without asking whether the key is there, unlike the controller's own
    // link to the extra place. The path keeps a plain pointer and does not own the controller.
    References::BindComponent<WaitingPathController>(
        object, fields, "controller", builder, "WaitingPathController",
        [&path](WaitingPathController& controller) { path.trainControlGame = &controller; });
    fields.Finish();
    // The junction is kept for the path's use, while the track node is only required to be
    // present. Both are looked up together, so one message covers either of them missing.
    builder.Defer([&object, &builder, &path] {
        auto* junction = object.GetComponent<engine::JunctionSwitch>();
        if (!junction || !object.GetComponent<engine::TrackNode>()) {
            throw References::ObjectError(
                object, builder,
                "a WaitingPath needs a TrackNode and a JunctionSwitch on its own object");
        }
        path.junctionSwitch = junction;
    });
}

void AddWaitingPathController(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    WaitingPathController& controller = object.AddComponent<WaitingPathController>();
    // A map may have no extra place, and then the pointer is left as the controller initialised
    // it. Where there is one, the two objects refer to each other; that works in any authored
    // order because neither side is resolved until both exist.
    if (fields.Has("addWaitingPathObj")) {
        References::BindComponent<AddWaitingPathObj>(
            object, fields, "addWaitingPathObj", builder, "AddWaitingPathObj",
            [&controller](AddWaitingPathObj& extra) { controller.addWaitingPathObj = &extra; });
    }
    fields.Finish();
}

constexpr std::string_view kPadSprite = "Pad";
constexpr std::string_view kGatePostSprite = "GatePost";
constexpr std::string_view kGateBarSprite = "GateBar";

void AddAddWaitingPathObj(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    fields.Require("controller");
    AddWaitingPathObj& extra = object.AddComponent<AddWaitingPathObj>();
    extra.PutVideoSign();
    const Reference controller = References::Read(fields, "controller");
    // Both backs are optional. The key spellings here are the ones the data has to use, so
    // correcting them in the code alone would stop existing maps from supplying these objects.
    const Reference hidden = References::Read(fields, "backHiden");
    const Reference dashed = References::Read(fields, "backPunktir");
    fields.Finish();
    builder.Defer([&object, &builder, &extra, controller, hidden, dashed] {
        SceneObject& target = References::Resolve(object, builder, controller);
        auto* waiting = target.GetComponent<WaitingPathController>();
        if (!waiting) {
            throw References::ReferenceError(object, builder, controller.naming, target,
                                             "WaitingPathController");
        }
        // An empty path means that the map names no such object, and it becomes nullptr instead of
        // being resolved. A path that is given goes through Resolve like the controller's.
        SceneObject* hiddenObject =
            hidden.path.empty() ? nullptr : &References::Resolve(object, builder, hidden);
        SceneObject* dashedObject =
            dashed.path.empty() ? nullptr : &References::Resolve(object, builder, dashed);
        extra.SetParts(waiting, hiddenObject, dashedObject);
        // The sprite is named in the deferred step because box shapes may still be added after
        // this factory has run.
        engine::NameSprites(object, engine::ShapeRenderer::Shape::Box, kPadSprite);
    });
}

void AddBackStepAnimator(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    BackStepAnimator& gate = object.AddComponent<BackStepAnimator>();
    // Each animation is optional by itself, so a gate may have one, both or neither.
    BindAnimation(object, fields, "openAnim", builder, gate.OpenAnim);
    BindAnimation(object, fields, "closeAnim", builder, gate.CloseAnim);
    fields.Finish();
    // The gate acts only through its trigger enter and exit handlers, so without a trigger
    // collider no train would ever move it.
    engine::NeedsTriggerCollider(object, builder, "BackStepAnimator");
    // A map names no art for its gate: its round shapes are posts, its bar a box.
    builder.Defer([&object] {
        engine::NameSprites(object, engine::ShapeRenderer::Shape::Circle, kGatePostSprite);
        engine::NameSprites(object, engine::ShapeRenderer::Shape::Box, kGateBarSprite);
    });
}

void AddParkingTrainTrigger(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    // The hold is renewed from OnTriggerStay, for as long as an engine is inside the volume, so
    // the object needs a trigger collider to have any effect.
    AddPlain<ParkingTrainTrigger>(object, json, builder);
    engine::NeedsTriggerCollider(object, builder, "ParkingTrainTrigger");
}

void AddTrainCollisionHandler(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    // A TrainEngine accepts this handler on itself or on a child, but the collider is checked on
    // the handler's own object, so the two move together when a prefab is rearranged.
    AddPlain<TrainCollisionHandler>(object, json, builder);
    engine::NeedsTriggerCollider(object, builder, "TrainCollisionHandler");
}

}  // namespace

// Colliders are the engine's "Collider", registered with the same world; no train-side
// component adds one itself.
void RegisterTrainComponents(engine::ComponentRegistry& registry, engine::PhysicsWorld&) {
    // The strings are the type names that authored data is matched against, so renaming a C++
    // class is free but renaming its string breaks the prefabs and maps that use it.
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
    registry.Register("StopPointNode", AddStopPointNode);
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
    // PathTracer belongs to the engine's tracks and may already have a factory in this registry.
    // In that case the earlier one stays and AddPathTracer is not used, so the order of the
    // register calls decides which one reads the component's fields.
    if (!registry.Find("PathTracer")) {
        registry.Register("PathTracer", AddPathTracer);
    }
}

}  // namespace game
