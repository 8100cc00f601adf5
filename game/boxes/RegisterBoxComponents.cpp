// RegisterBoxComponents: the factories of boxes and feeders, with their field checks and the
// references resolved once the tree is built.
#include "game/boxes/RegisterBoxComponents.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateReferences.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/RegisterFxComponents.h"
#include "engine/fx/ShapeRenderer.h"
#include "engine/maps/RegisterMapComponents.h"
#include "engine/ui/TextLabel.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxLine.h"
#include "game/boxes/TrainBoxFeeder.h"

namespace game {
namespace {

using engine::FieldReader;
using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using References = engine::TemplateReferences;
using Reference = References::Reference;

// Works in two steps: plain fields are read now, while the crate and items are resolved in the
// deferred step, when the tree exists. The references are captured by value because the locals are
// gone by then; the object, box and builder must still be alive.
void AddBox(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    fields.Require("crate");
    const Reference crate = References::Read(fields, "crate");
    const std::vector<Reference> items = References::ReadList(fields, "items");
    Box& box = object.AddComponent<Box>();
    box.jumpHeight = fields.NotNegative("jumpHeight", box.jumpHeight);
    // A duration of 0 works: the jump's loop is never entered, so nothing is divided by it and the
    // box lands at once.
    box.jumpDuration = fields.NotNegative("jumpDuration", box.jumpDuration);
    fields.Finish();
    builder.Defer([&object, &box, &builder, crate, items] {
        SceneObject& crateObject = References::Resolve(object, builder, crate);
        std::vector<SceneObject*> itemObjects;
        for (const Reference& itemPath : items) {
            SceneObject& item = References::Resolve(object, builder, itemPath);
            // Box colours are shown by material slot 0 of each item.
            if (!item.GetComponent<engine::MeshRenderer>()) {
                // Box::Init skips an item without a renderer, which would leave it silently
                // uncoloured, so the template fails here instead. The throw comes before SetParts,
                // so the box is never given a partial list.
                throw References::ReferenceError(object, builder, itemPath.naming, item,
                                                 "MeshRenderer");
            }
            itemObjects.push_back(&item);
        }
        box.SetParts(&crateObject, std::move(itemObjects));
    });
}

// The two ends of one line as unresolved references, held by value until the tree is built.
struct LinePoints {
    Reference spawnPoint;
    Reference endMovePoint;
};

LinePoints ReadLine(FieldReader& fields) {
    fields.Require({"spawnPoint", "endMovePoint"});
    LinePoints line{References::Read(fields, "spawnPoint"),
                    References::Read(fields, "endMovePoint")};
    fields.Finish();
    return line;
}

constexpr std::string_view kDockSprite = "Dock";
constexpr std::string_view kBeltSprite = "Belt";

void AddTrainBoxFeeder(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    TrainBoxFeeder& feeder = object.AddComponent<TrainBoxFeeder>();
    feeder.BoxFeederType =
        fields.Choice("feederType", game::BoxFeederType::OpenFeederType,
                      {{"OpenFeederType", game::BoxFeederType::OpenFeederType},
                       {"ClosedFeederType", game::BoxFeederType::ClosedFeederType}});
    // For a closed feeder this is both the number of boxes first placed in each line and the most
    // that one train can take from a line. At 0 such a feeder places and hands out nothing.
    feeder.OpenedBoxCount = fields.Index("openedBoxCount", feeder.OpenedBoxCount);
    feeder.OffsetBoxes = fields.Point("offsetBoxes", feeder.OffsetBoxes);
    std::vector<LinePoints> lines;
    // The order of the entries matters: line i is later filled from the level's line data i.
    for (FieldReader& entry : fields.Entries("boxLines")) {
        lines.push_back(ReadLine(entry));
    }
    builder.Defer([&object, &feeder, &builder, lines] {
        // Growing this vector moves the lines, which is why their addresses count only once the
        // feeder holds them.
        std::vector<BoxLine> boxLines;
        for (const LinePoints& line : lines) {
            SceneObject& spawn = References::Resolve(object, builder, line.spawnPoint);
            SceneObject& end = References::Resolve(object, builder, line.endMovePoint);
            boxLines.emplace_back(&spawn.GetTransform(), &end.GetTransform());
        }
        // Must happen before the feeder's Init, because the spawner knows each line by its address
        // in the feeder's own list.
        feeder.SetBoxLines(std::move(boxLines));
        // A map names no art for its feeders: the feeder's own shape is its dock, the rest
        // its belts.
        if (auto* dock = object.GetComponent<engine::ShapeRenderer>();
            dock && dock->Sprite().empty()) {
            // A sprite named in the template is kept; only an empty name is filled in.
            dock->SetSprite(std::string(kDockSprite));
        }
        // Comes after the dock is named, so the feeder's own shape already carries a sprite name
        // when the belts get theirs.
        engine::NameSprites(object, engine::ShapeRenderer::Shape::Box, kBeltSprite);
    });
    // Trains are met through the trigger volume, which must be on the feeder's own object.
    engine::NeedsTriggerCollider(object, builder, "TrainBoxFeeder");
    // The counter is optional; without one the feeder simply skips its text updates.
    if (fields.Has("counter")) {
        References::BindComponent<engine::TextLabel>(
            object, fields, "counter", builder, "TextLabel",
            [&feeder](engine::TextLabel& label) { feeder.SetCounter(&label); });
    }
    fields.Finish();
}

}  // namespace

// The factories are local to this file, so templates reach them only through these two strings.
void RegisterBoxComponents(engine::ComponentRegistry& registry) {
    registry.Register("Box", AddBox);
    registry.Register("TrainBoxFeeder", AddTrainBoxFeeder);
}

}  // namespace game
