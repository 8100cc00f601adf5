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
#include "engine/fx/UiParticleEmitter.h"

namespace engine {
namespace {

ParticleSimulation::Settings ReadSettings(FieldReader& fields,
                                          const ParticleSimulation::Settings& defaults) {
    ParticleSimulation::Settings s;
    s.rate = fields.NotNegative("rate", defaults.rate);
    s.lifetime = fields.NotNegative("lifetime", defaults.lifetime);
    s.speed = fields.Number("speed", defaults.speed);
    s.maxParticles = fields.Index("maxParticles", defaults.maxParticles);
    s.size = fields.NotNegative("size", defaults.size);
    s.color = fields.ColorValue("color", defaults.color);
    return s;
}

template <class T>
void AddEmitter(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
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
    std::vector<std::pair<std::string, bool>> bools;
    if (std::optional<FieldReader> names = fields.Object("bools")) {
        for (const std::string& name : names->Members()) {
            bools.emplace_back(name, names->Flag(name, false));
        }
    }
    fields.Finish();
    Animator& animator = object.AddComponent<Animator>();
    for (const auto& [name, value] : bools) {
        animator.AddBool(name, value);
    }
}

void AddMeshRenderer(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    std::vector<Material> materials;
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

}  // namespace

Material ReadMaterial(FieldReader& fields) {
    Material material;
    material.Name = fields.Text("name");
    material.Color = fields.ColorValue("color", material.Color);
    material.Pattern = fields.Text("pattern");
    fields.Finish();
    return material;
}

void RegisterFxComponents(ComponentRegistry& registry) {
    registry.Register("ParticleSystem", AddEmitter<ParticleSystem>);
    registry.Register("UiParticleEmitter", AddEmitter<UiParticleEmitter>);
    registry.Register("Animator", AddAnimator);
    registry.Register("MeshRenderer", AddMeshRenderer);
    registry.Register("OutlineEffect", AddOutlineEffect);
}

}  // namespace engine
