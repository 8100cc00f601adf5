// RegisterBoxComponents: the factories of boxes, feeders and the drawn parts of a box, with
// their field checks and the references resolved once the tree is built.
#include "game/boxes/RegisterBoxComponents.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/maps/MapFields.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiFields.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxLine.h"
#include "game/boxes/TrainBoxFeeder.h"

namespace game {
namespace {

using engine::Json;
using engine::MapFields;
using engine::SceneObject;
using engine::TemplateBuilder;
using engine::TemplateError;

std::string Indexed(const char* key, std::size_t i) {
    return std::string(key) + "[" + std::to_string(i) + "]";
}

float NotNegative(const Json& fields, const char* key, float fallback) {
    const float value = TemplateBuilder::Number(fields, key, fallback);
    if (value < 0) {
        throw TemplateError(std::string("field \"") + key + "\" is below 0");
    }
    return value;
}

// Runs `read` on one entry of a list field and puts the entry's name in front of its errors.
template <class Read>
auto ReadEntry(const std::string& field, Read read) {
    try {
        return read();
    } catch (const TemplateError& e) {
        throw TemplateError("field \"" + field + "\": " + e.what());
    }
}

void AddBox(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    MapFields::OnlyKnown(fields, {"crate", "items", "jumpHeight", "jumpDuration"});
    if (!fields.contains("crate")) {
        throw TemplateError("field \"crate\" is missing");
    }
    const std::string crate = TemplateBuilder::Text(fields, "crate", "");
    const Json list = MapFields::List(fields, "items");
    std::vector<std::string> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            throw TemplateError("field \"" + Indexed("items", i) + "\" is not a path");
        }
        items.push_back(list[i].get<std::string>());
    }
    Box& box = object.AddComponent<Box>();
    box.jumpHeight = NotNegative(fields, "jumpHeight", box.jumpHeight);
    box.jumpDuration = NotNegative(fields, "jumpDuration", box.jumpDuration);
    builder.Defer([&object, &box, &builder, crate, items] {
        SceneObject& crateObject = MapFields::Resolve(object, builder, "crate", crate);
        std::vector<SceneObject*> itemObjects;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string field = Indexed("items", i);
            SceneObject& item = MapFields::Resolve(object, builder, field, items[i]);
            // Box colours are shown by material slot 0 of each item.
            if (!item.GetComponent<engine::MeshRenderer>()) {
                throw MapFields::ReferenceError(object, builder, field, item, "MeshRenderer");
            }
            itemObjects.push_back(&item);
        }
        box.SetParts(&crateObject, std::move(itemObjects));
    });
}

struct LinePoints {
    std::string spawnPoint;
    std::string endMovePoint;
};

LinePoints ReadLine(const Json& fields) {
    MapFields::OnlyKnown(fields, {"spawnPoint", "endMovePoint"});
    for (const char* key : {"spawnPoint", "endMovePoint"}) {
        if (!fields.contains(key)) {
            throw TemplateError(std::string("field \"") + key + "\" is missing");
        }
    }
    return {TemplateBuilder::Text(fields, "spawnPoint", ""),
            TemplateBuilder::Text(fields, "endMovePoint", "")};
}

void AddTrainBoxFeeder(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    MapFields::OnlyKnown(fields,
                         {"feederType", "openedBoxCount", "offsetBoxes", "boxLines", "counter"});
    TrainBoxFeeder& feeder = object.AddComponent<TrainBoxFeeder>();
    feeder.BoxFeederType =
        MapFields::Choice(fields, "feederType", game::BoxFeederType::OpenFeederType,
                          {{"OpenFeederType", game::BoxFeederType::OpenFeederType},
                           {"ClosedFeederType", game::BoxFeederType::ClosedFeederType}});
    feeder.OpenedBoxCount = MapFields::Index(fields, "openedBoxCount", feeder.OpenedBoxCount);
    feeder.OffsetBoxes = TemplateBuilder::Vector(fields, "offsetBoxes", feeder.OffsetBoxes);
    const Json list = MapFields::List(fields, "boxLines");
    std::vector<LinePoints> lines;
    for (std::size_t i = 0; i < list.size(); ++i) {
        lines.push_back(ReadEntry(Indexed("boxLines", i), [&] { return ReadLine(list[i]); }));
    }
    builder.Defer([&object, &feeder, &builder, lines] {
        std::vector<BoxLine> boxLines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string field = Indexed("boxLines", i);
            SceneObject& spawn =
                MapFields::Resolve(object, builder, field + ".spawnPoint", lines[i].spawnPoint);
            SceneObject& end =
                MapFields::Resolve(object, builder, field + ".endMovePoint", lines[i].endMovePoint);
            boxLines.emplace_back(&spawn.GetTransform(), &end.GetTransform());
        }
        feeder.SetBoxLines(std::move(boxLines));
        // Trains are met through the trigger volume, which must be on the feeder's own object.
        std::vector<engine::Collider*> colliders;
        for (const auto& component : object.Components()) {
            if (auto* collider = dynamic_cast<engine::Collider*>(component.get());
                collider && collider->IsTrigger()) {
                colliders.push_back(collider);
            }
        }
        if (colliders.empty()) {
            throw MapFields::ObjectError(
                object, builder, "a TrainBoxFeeder needs a trigger Collider on its own object");
        }
    });
    if (fields.contains("counter")) {
        MapFields::BindComponent<engine::TextLabel>(
            object, fields, "counter", builder, "TextLabel",
            [&feeder](engine::TextLabel& label) { feeder.SetCounter(&label); });
    }
}

engine::Material ReadMaterial(const Json& fields) {
    engine::UiFields::OnlyKnown(fields, {"name", "color", "pattern"});
    engine::Material material;
    material.Name = TemplateBuilder::Text(fields, "name", "");
    material.Color = engine::UiFields::ReadColor(fields, "color", material.Color);
    material.Pattern = TemplateBuilder::Text(fields, "pattern", "");
    return material;
}

void AddMeshRenderer(SceneObject& object, const Json& fields, TemplateBuilder&) {
    MapFields::OnlyKnown(fields, {"materials"});
    const Json list = MapFields::List(fields, "materials");
    std::vector<engine::Material> materials;
    for (std::size_t i = 0; i < list.size(); ++i) {
        materials.push_back(
            ReadEntry(Indexed("materials", i), [&] { return ReadMaterial(list[i]); }));
    }
    object.AddComponent<engine::MeshRenderer>().SetMaterials(std::move(materials));
}

void AddOutlineEffect(SceneObject& object, const Json& fields, TemplateBuilder&) {
    using Mode = engine::OutlineEffect::Mode;
    MapFields::OnlyKnown(fields, {"enabled", "color", "width", "mode"});
    const bool enabled = TemplateBuilder::Flag(fields, "enabled", true);
    auto& outline = object.AddComponent<engine::OutlineEffect>();
    outline.SetOutlineColor(engine::UiFields::ReadColor(fields, "color", outline.OutlineColor()));
    outline.SetOutlineWidth(NotNegative(fields, "width", outline.OutlineWidth()));
    outline.SetOutlineMode(MapFields::Choice(fields, "mode", outline.OutlineMode(),
                                             {{"OutlineAll", Mode::OutlineAll},
                                              {"OutlineVisible", Mode::OutlineVisible},
                                              {"OutlineHidden", Mode::OutlineHidden}}));
    outline.SetEnabled(enabled);
}

}  // namespace

void RegisterBoxComponents(engine::ComponentRegistry& registry) {
    registry.Register("Box", AddBox);
    registry.Register("TrainBoxFeeder", AddTrainBoxFeeder);
    // The effect components may come with the engine's own registration; theirs is kept.
    if (!registry.Find("MeshRenderer")) {
        registry.Register("MeshRenderer", AddMeshRenderer);
    }
    if (!registry.Find("OutlineEffect")) {
        registry.Register("OutlineEffect", AddOutlineEffect);
    }
}

}  // namespace game
