// RegisterBoxComponents: the factories of boxes and feeders, with their field checks and the
// references resolved once the tree is built.
#include "game/boxes/RegisterBoxComponents.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateFields.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/maps/RegisterMapComponents.h"
#include "engine/ui/TextLabel.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxLine.h"
#include "game/boxes/TrainBoxFeeder.h"

namespace game {
namespace {

using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using engine::TemplateError;
using Fields = engine::TemplateFields;

float NotNegative(const Json& fields, const char* key, float fallback) {
    const float value = TemplateBuilder::Number(fields, key, fallback);
    if (value < 0) {
        throw TemplateError(std::string("field \"") + key + "\" is below 0");
    }
    return value;
}

void AddBox(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields, {"crate", "items", "jumpHeight", "jumpDuration"});
    Fields::Require(fields, "crate");
    const std::string crate = TemplateBuilder::Text(fields, "crate", "");
    const std::vector<std::string> items = Fields::Paths(fields, "items");
    Box& box = object.AddComponent<Box>();
    box.jumpHeight = NotNegative(fields, "jumpHeight", box.jumpHeight);
    box.jumpDuration = NotNegative(fields, "jumpDuration", box.jumpDuration);
    builder.Defer([&object, &box, &builder, crate, items] {
        SceneObject& crateObject = Fields::Resolve(object, builder, "crate", crate);
        std::vector<SceneObject*> itemObjects;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string field = Fields::Indexed("items", i);
            SceneObject& item = Fields::Resolve(object, builder, field, items[i]);
            // Box colours are shown by material slot 0 of each item.
            if (!item.GetComponent<engine::MeshRenderer>()) {
                throw Fields::ReferenceError(object, builder, field, item, "MeshRenderer");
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
    // A line that is not an object is named as the map's list entries are.
    Fields::OnlyKnown(fields, {"spawnPoint", "endMovePoint"}, "a component");
    for (const char* key : {"spawnPoint", "endMovePoint"}) {
        Fields::Require(fields, key);
    }
    return {TemplateBuilder::Text(fields, "spawnPoint", ""),
            TemplateBuilder::Text(fields, "endMovePoint", "")};
}

void AddTrainBoxFeeder(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    Fields::OnlyKnown(fields,
                      {"feederType", "openedBoxCount", "offsetBoxes", "boxLines", "counter"});
    TrainBoxFeeder& feeder = object.AddComponent<TrainBoxFeeder>();
    feeder.BoxFeederType =
        Fields::Choice(fields, "feederType", game::BoxFeederType::OpenFeederType,
                       {{"OpenFeederType", game::BoxFeederType::OpenFeederType},
                        {"ClosedFeederType", game::BoxFeederType::ClosedFeederType}});
    feeder.OpenedBoxCount = Fields::Index(fields, "openedBoxCount", feeder.OpenedBoxCount);
    feeder.OffsetBoxes = TemplateBuilder::Vector(fields, "offsetBoxes", feeder.OffsetBoxes);
    const Json list = Fields::List(fields, "boxLines");
    std::vector<LinePoints> lines;
    for (std::size_t i = 0; i < list.size(); ++i) {
        lines.push_back(
            Fields::Within(Fields::Indexed("boxLines", i), [&] { return ReadLine(list[i]); }));
    }
    builder.Defer([&object, &feeder, &builder, lines] {
        std::vector<BoxLine> boxLines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string field = Fields::Indexed("boxLines", i);
            SceneObject& spawn =
                Fields::Resolve(object, builder, field + ".spawnPoint", lines[i].spawnPoint);
            SceneObject& end =
                Fields::Resolve(object, builder, field + ".endMovePoint", lines[i].endMovePoint);
            boxLines.emplace_back(&spawn.GetTransform(), &end.GetTransform());
        }
        feeder.SetBoxLines(std::move(boxLines));
    });
    // Trains are met through the trigger volume, which must be on the feeder's own object.
    engine::NeedsTriggerCollider(object, builder, "TrainBoxFeeder");
    if (fields.contains("counter")) {
        Fields::BindComponent<engine::TextLabel>(
            object, fields, "counter", builder, "TextLabel",
            [&feeder](engine::TextLabel& label) { feeder.SetCounter(&label); });
    }
}

}  // namespace

void RegisterBoxComponents(engine::ComponentRegistry& registry) {
    registry.Register("Box", AddBox);
    registry.Register("TrainBoxFeeder", AddTrainBoxFeeder);
}

}  // namespace game
