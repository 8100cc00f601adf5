// RegisterFxComponents: the template factories of the effect components and their field checks.
#include "engine/fx/RegisterFxComponents.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/fx/Animator.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ShapeRenderer.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/fx/WorldCamera.h"

namespace engine {
namespace {

// Turns the JSON of effect components into live components on a scene object. RegisterFxComponents
// ties type names to factories, and a factory wraps its JSON in a FieldReader, reads the values
// into locals, calls Finish, and only then adds the component and hands the values over. That
// order matters: an error thrown while reading leaves the object without a half-configured
// component. Fallbacks come mostly from a default-built component or settings struct, so the
// defaults stay in the component classes. ReadSettings and ReadMaterial hold the reading that is
// shared, and NameSprites works afterwards on a tree that is already built.
ParticleSimulation::Settings ReadSettings(FieldReader& fields,
                                          const ParticleSimulation::Settings& defaults) {
    ParticleSimulation::Settings s;
    s.rate = fields.NotNegative("rate", defaults.rate);
    // A lifetime of 0 is allowed: Step drops expired particles before it emits, so such a particle
    // stays until the next step.
    s.lifetime = fields.NotNegative("lifetime", defaults.lifetime);
    // The sign is free here, unlike the neighbouring fields, since a negative speed only flips a
    // direction that is random anyway.
    s.speed = fields.Number("speed", defaults.speed);
    // With 0 the simulation still counts down its pending particles but adds none.
    s.maxParticles = fields.Index("maxParticles", defaults.maxParticles);
    s.size = fields.NotNegative("size", defaults.size);
    s.color = fields.ColorValue("color", defaults.color);
    return s;
}

// Serves both emitter types. T must be default-constructible and offer Simulation(), also on a
// const object, and SetPlayOnAwake().
template <class T>
void AddEmitter(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    // A throwaway T supplies the fallbacks, so each emitter type can bring its own simulation
    // defaults.
    const T defaults;
    const ParticleSimulation::Settings settings =
        ReadSettings(fields, defaults.Simulation().GetSettings());
    const bool playOnAwake = fields.Flag("playOnAwake", false);
    fields.Finish();
    T& emitter = object.AddComponent<T>();
    emitter.Simulation().SetSettings(settings);
    emitter.SetPlayOnAwake(playOnAwake);
}

void AddAnimator(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    // Held back until the Animator exists, which is after Finish.
    std::vector<std::pair<std::string, bool>> bools;
    if (std::optional<FieldReader> names = fields.Object("bools")) {
        // Parameter names are free-form, so they come from the object's own keys: {"open": true}
        // declares "open" as true.
        for (const std::string& name : names->Members()) {
            bools.emplace_back(name, names->Flag(name, false));
        }
    }
    // Without a "bools" object the list is empty and the Animator declares nothing; GetBool then
    // reads false for every name.
    fields.Finish();
    Animator& animator = object.AddComponent<Animator>();
    for (const auto& [name, value] : bools) {
        animator.AddBool(name, value);
    }
}

void AddMeshRenderer(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    std::vector<Material> materials;
    // List order becomes slot order: the first entry fills slot 0.
    for (FieldReader& entry : fields.Entries("materials")) {
        materials.push_back(ReadMaterial(entry));
    }
    fields.Finish();
    object.AddComponent<MeshRenderer>().SetMaterials(std::move(materials));
}

void AddOutlineEffect(SceneObject& object, const Json& json, TemplateBuilder&) {
    using Mode = OutlineEffect::Mode;
    FieldReader fields = FieldReader::Component(json);
    const bool enabled = fields.Flag("enabled", true);
    // A fresh outline gives white, width 2 and OutlineAll, the same values Reset restores.
    const OutlineEffect defaults;
    const Color color = fields.ColorValue("color", defaults.OutlineColor());
    const float width = fields.NotNegative("width", defaults.OutlineWidth());
    const Mode mode = fields.Choice("mode", defaults.OutlineMode(),
                                    {{"OutlineAll", Mode::OutlineAll},
                                     {"OutlineVisible", Mode::OutlineVisible},
                                     {"OutlineHidden", Mode::OutlineHidden}});
    fields.Finish();
    auto& outline = object.AddComponent<OutlineEffect>();
    outline.SetOutlineColor(color);
    outline.SetOutlineWidth(width);
    outline.SetOutlineMode(mode);
    outline.SetEnabled(enabled);
}

// The shape and its size say what is drawn, so neither has a default.
void AddShapeRenderer(SceneObject& object, const Json& json, TemplateBuilder&) {
    using Shape = ShapeRenderer::Shape;
    using Layer = ShapeRenderer::Layer;
    FieldReader fields = FieldReader::Component(json);
    // With both fields required, the fallbacks passed for them below serve only to fill the
    // argument.
    fields.Require({"shape", "size"});
    const ShapeRenderer defaults;
    const Shape shape = fields.Choice("shape", defaults.GetShape(),
                                      {{"box", Shape::Box},
                                       {"circle", Shape::Circle},
                                       {"engine", Shape::Engine},
                                       {"video", Shape::Video}});
    const Vec2 size = fields.Size("size", defaults.Size());
    const Vec2 offset = fields.Pair("offset", defaults.Offset());
    const Layer layer = fields.Choice("layer", defaults.GetLayer(),
                                      {{"ground", Layer::Ground},
                                       {"body", Layer::Body},
                                       {"load", Layer::Load},
                                       {"overlay", Layer::Overlay}});
    const int slot = fields.Index("materialSlot", 0);
    // Stays empty when the field is left out, which keeps "no colour of its own" distinct from an
    // explicit white.
    std::optional<Color> color;
    if (fields.Has("color")) {
        color = fields.ColorValue("color", Color::White());
    }
    std::string sprite = fields.Text("sprite");
    fields.Finish();
    auto& renderer = object.AddComponent<ShapeRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetShape(shape);
    renderer.SetSize(size);
    renderer.SetOffset(offset);
    renderer.SetLayer(layer);
    // The cast relies on Index refusing negative numbers; -1 would turn into a huge slot.
    renderer.SetMaterialSlot(static_cast<std::size_t>(slot));
    renderer.SetOwnColor(color);
}

void AddWorldCamera(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    // Each field is its own fallback, so one left out keeps the value the struct starts with.
    WorldCamera::Settings settings;
    settings.TopBar = fields.NotNegative("topBar", settings.TopBar);
    settings.BottomBar = fields.NotNegative("bottomBar", settings.BottomBar);
    settings.Margin = fields.NotNegative("margin", settings.Margin);
    settings.TargetSize = fields.NotNegative("targetSize", settings.TargetSize);
    settings.HeightLift = fields.NotNegative("heightLift", settings.HeightLift);
    settings.Ground = fields.ColorValue("ground", settings.Ground);
    fields.Finish();
    object.AddComponent<WorldCamera>().SetSettings(settings);
}

}  // namespace

// Finishes the reader it is given, so a caller wanting further fields from the same entry must
// read them first. A missing colour leaves the material white.
Material ReadMaterial(FieldReader& fields) {
    Material material;
    material.Name = fields.Text("name");
    material.Color = fields.ColorValue("color", material.Color);
    material.Pattern = fields.Text("pattern");
    fields.Finish();
    return material;
}

// Fills in a sprite name on renderers of one shape in the root and everything below it, inactive
// objects included. A renderer that already has a sprite keeps it, so names from a template win
// and a second call with another name does not replace the first.
void NameSprites(SceneObject& root, ShapeRenderer::Shape shape, std::string_view sprite) {
    std::vector<ShapeRenderer*> shapes;
    root.GetComponentsInChildren(shapes, true);
    for (ShapeRenderer* renderer : shapes) {
        if (renderer->GetShape() == shape && renderer->Sprite().empty()) {
            renderer->SetSprite(std::string(sprite));
        }
    }
}

// The strings are the type names templates use, so changing one breaks the templates that hold it.
// The factories share one signature, and leave the builder unnamed because none of them has a step
// to defer.
void RegisterFxComponents(ComponentRegistry& registry) {
    registry.Register("ParticleSystem", AddEmitter<ParticleSystem>);
    registry.Register("UiParticleEmitter", AddEmitter<UiParticleEmitter>);
    registry.Register("Animator", AddAnimator);
    registry.Register("MeshRenderer", AddMeshRenderer);
    registry.Register("OutlineEffect", AddOutlineEffect);
    registry.Register("ShapeRenderer", AddShapeRenderer);
    registry.Register("WorldCamera", AddWorldCamera);
}

}  // namespace engine
