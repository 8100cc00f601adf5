// RegisterFxComponents: the template names and JSON fields of the effect components.
//   {"type": "ParticleSystem", "playOnAwake": false, "rate": 20, "lifetime": 1, "speed": 1,
//    "maxParticles": 100, "size": 0.1, "color": [1, 1, 1, 1]}
//   {"type": "UiParticleEmitter", ...the same fields, speed and size in canvas pixels}
//   {"type": "Animator", "bools": {"Open": false, ...}}
//   {"type": "MeshRenderer", "materials": [{"name", "color", "pattern"}, ...]}
//   {"type": "OutlineEffect", "enabled": true, "color": [r, g, b], "width": 2, "mode":
//   "OutlineAll"}
#pragma once

#include <string_view>

#include "engine/fx/Material.h"
#include "engine/fx/ShapeRenderer.h"

namespace engine {

class ComponentRegistry;
class FieldReader;
class SceneObject;

// Names `sprite` for every shape of kind `shape` on `root` and under it, built active or not,
// that names none yet: what a component gives the pieces of a map whose data names no art.
void NameSprites(SceneObject& root, ShapeRenderer::Shape shape, std::string_view sprite);

// One material of a "MeshRenderer": {"name", "color", "pattern"}; a train engine's VIP material
// is written the same way. Other fields are refused.
Material ReadMaterial(FieldReader& fields);

// Registers "ParticleSystem", "UiParticleEmitter", "Animator", "MeshRenderer" and
// "OutlineEffect".
void RegisterFxComponents(ComponentRegistry& registry);

}  // namespace engine
