// RegisterTarnivoComponents: the template name and JSON fields of the tween player and its
// steps (documented in docs/tarnivo.md).
#pragma once

#include "tarnivo/AuthoredOperations.h"

namespace engine {
class ComponentRegistry;
}

namespace tarnivo {

// Registers "TweenPlayer". Authored listeners may call the operations of `operations`, which
// must outlive every template build through the registry.
void RegisterTarnivoComponents(
    engine::ComponentRegistry& registry,
    const AuthoredOperations& operations = AuthoredOperations::Builtin());

}  // namespace tarnivo
