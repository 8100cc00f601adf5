// AuthoredOperations: the operations an authored event listener may call, by name. A listener
// in a template names a target object and an operation ("SetActive", "TweenPlayer.Play", ...);
// the operation's factory checks the target and the listener's argument when the template is
// built and returns the call the event makes. The game adds its own operations to a copy of
// the built-in set and hands it to RegisterTarnivoComponents.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {
class SceneObject;
}

namespace tarnivo {

class AuthoredOperations {
public:
    // The call a listener makes; it runs only while its target object exists.
    using Call = std::function<void(engine::SceneObject& target)>;
    // Checks `target` and `argument` (null when the listener has none) and returns the call.
    // Throws engine::TemplateError with a message about the argument or the target.
    using Factory = std::function<Call(engine::SceneObject& target, const engine::Json& argument)>;

    // An empty set.
    AuthoredOperations() = default;

    // "SetActive" (argument true or false) on any object; "TweenPlayer.Play",
    // "TweenPlayer.Pause", "TweenPlayer.TogglePause", "TweenPlayer.Rewind" and
    // "TweenPlayer.Complete" (no argument) on an object with a TweenPlayer.
    static const AuthoredOperations& Builtin();

    // A later registration of the same name replaces the earlier one.
    void Register(std::string name, Factory factory);
    const Factory* Find(std::string_view name) const;
    const std::map<std::string, Factory, std::less<>>& All() const { return factories_; }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace tarnivo
