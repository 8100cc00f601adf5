// RegisterFxComponents: the template factories of the effect components and their field checks.
#include "engine/fx/RegisterFxComponents.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateFields.h"
#include "engine/fx/Animator.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UiParticleEmitter.h"

namespace engine {
namespace {

float NotNegative(const Json& fields, const char* key, float fallback) {
    const float value = TemplateBuilder::Number(fields, key, fallback);
    if (value < 0) {
        throw TemplateError(std::string("field \"") + key + "\" is negative");
    }
    return value;
}

ParticleSimulation::Settings ReadSettings(const Json& fields,
                                          const ParticleSimulation::Settings& defaults) {
    TemplateFields::OnlyKnown(
        fields, {"playOnAwake", "rate", "lifetime", "speed", "maxParticles", "size", "color"});
    ParticleSimulation::Settings s;
    s.rate = NotNegative(fields, "rate", defaults.rate);
    s.lifetime = NotNegative(fields, "lifetime", defaults.lifetime);
    s.speed = TemplateBuilder::Number(fields, "speed", defaults.speed);
    const float max =
        NotNegative(fields, "maxParticles", static_cast<float>(defaults.maxParticles));
    if (max != static_cast<float>(static_cast<int>(max))) {
        throw TemplateError("field \"maxParticles\" is not a whole number");
    }
    s.maxParticles = static_cast<int>(max);
    s.size = NotNegative(fields, "size", defaults.size);
    s.color = TemplateFields::ReadColor(fields, "color", defaults.color);
    return s;
}

template <class T>
void AddEmitter(SceneObject& object, const Json& fields, TemplateBuilder&) {
    const T defaults;
    const ParticleSimulation::Settings settings =
        ReadSettings(fields, defaults.Simulation().GetSettings());
    const bool playOnAwake = TemplateBuilder::Flag(fields, "playOnAwake", false);
    T& emitter = object.AddComponent<T>();
    emitter.Simulation().SetSettings(settings);
    emitter.SetPlayOnAwake(playOnAwake);
}

void AddAnimator(SceneObject& object, const Json& fields, TemplateBuilder&) {
    TemplateFields::OnlyKnown(fields, {"bools"});
    Animator& animator = object.AddComponent<Animator>();
    const auto it = fields.find("bools");
    if (it == fields.end()) {
        return;
    }
    if (!it->is_object()) {
        throw TemplateError("field \"bools\" is not an object of names and true or false");
    }
    for (const auto& [name, value] : it->items()) {
        if (!value.is_boolean()) {
            throw TemplateError("field \"bools\": \"" + name + "\" is not true or false");
        }
        animator.AddBool(name, value.get<bool>());
    }
}

void AddMeshRenderer(SceneObject& object, const Json& fields, TemplateBuilder&) {
    TemplateFields::OnlyKnown(fields, {"materials"});
    const Json list = TemplateFields::List(fields, "materials");
    std::vector<Material> materials;
    for (std::size_t i = 0; i < list.size(); ++i) {
        materials.push_back(TemplateFields::Within(TemplateFields::Indexed("materials", i),
                                                   [&] { return ReadMaterial(list[i]); }));
    }
    object.AddComponent<MeshRenderer>().SetMaterials(std::move(materials));
}

void AddOutlineEffect(SceneObject& object, const Json& fields, TemplateBuilder&) {
    using Mode = OutlineEffect::Mode;
    TemplateFields::OnlyKnown(fields, {"enabled", "color", "width", "mode"});
    const bool enabled = TemplateBuilder::Flag(fields, "enabled", true);
    auto& outline = object.AddComponent<OutlineEffect>();
    outline.SetOutlineColor(TemplateFields::ReadColor(fields, "color", outline.OutlineColor()));
    outline.SetOutlineWidth(NotNegative(fields, "width", outline.OutlineWidth()));
    outline.SetOutlineMode(TemplateFields::Choice(fields, "mode", outline.OutlineMode(),
                                                  {{"OutlineAll", Mode::OutlineAll},
                                                   {"OutlineVisible", Mode::OutlineVisible},
                                                   {"OutlineHidden", Mode::OutlineHidden}}));
    outline.SetEnabled(enabled);
}

}  // namespace

Material ReadMaterial(const Json& fields) {
    TemplateFields::OnlyKnown(fields, {"name", "color", "pattern"});
    Material material;
    material.Name = TemplateBuilder::Text(fields, "name", "");
    material.Color = TemplateFields::ReadColor(fields, "color", material.Color);
    material.Pattern = TemplateBuilder::Text(fields, "pattern", "");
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
