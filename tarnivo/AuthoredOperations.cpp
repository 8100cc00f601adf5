// AuthoredOperations: the named operations of authored listeners and the built-in set.
#include "tarnivo/AuthoredOperations.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "tarnivo/TweenPlayer.h"

namespace tarnivo {
namespace {

// Keeps a table from operation names to factories, so that mistakes in a template surface while it
// is built and not when an event fires. A factory checks the argument and the target once, then
// returns a call holding only what it needs later. The TweenPlayer operations share one wrapper
// that does both checks and differ only in the action passed to it. The built-in table is made on
// first use and handed out as const.
void NoArgument(const engine::Json& argument) {
    if (!argument.is_null()) {
        throw engine::TemplateError("the operation takes no argument");
    }
}

template <class Action>
AuthoredOperations::Factory OnPlayer(Action action) {
    return [action](engine::SceneObject& target, const engine::Json& argument) {
        NoArgument(argument);
        if (!target.GetComponent<TweenPlayer>()) {
            throw engine::TemplateError("the target has no TweenPlayer");
        }
        return AuthoredOperations::Call([action](engine::SceneObject& object) {
            // The player is looked up again on each call and not captured at build time, so the
            // call holds no component pointer and does nothing if the object no longer has a
            // player.
            if (TweenPlayer* player = object.GetComponent<TweenPlayer>()) {
                action(*player);
            }
        });
    };
}

AuthoredOperations MakeBuiltin() {
    AuthoredOperations ops;
    ops.Register("SetActive", [](engine::SceneObject&, const engine::Json& argument) {
        if (!argument.is_boolean()) {
            throw engine::TemplateError("the argument of \"SetActive\" is not true or false");
        }
        const bool active = argument.get<bool>();
        return AuthoredOperations::Call(
            [active](engine::SceneObject& object) { object.SetActive(active); });
    });
    ops.Register("TweenPlayer.Play", OnPlayer([](TweenPlayer& p) { p.Play(); }));
    ops.Register("TweenPlayer.Pause", OnPlayer([](TweenPlayer& p) { p.Pause(); }));
    ops.Register("TweenPlayer.TogglePause", OnPlayer([](TweenPlayer& p) { p.TogglePause(); }));
    ops.Register("TweenPlayer.Rewind", OnPlayer([](TweenPlayer& p) { p.Rewind(true); }));
    ops.Register("TweenPlayer.Complete", OnPlayer([](TweenPlayer& p) { p.Complete(true); }));
    return ops;
}

}  // namespace

const AuthoredOperations& AuthoredOperations::Builtin() {
    static const AuthoredOperations builtin = MakeBuiltin();
    return builtin;
}

void AuthoredOperations::Register(std::string name, Factory factory) {
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

// The result points into the map, so it must not outlive this set. Registering the same name again
// assigns in place: the pointer stays valid but then leads to the new factory.
const AuthoredOperations::Factory* AuthoredOperations::Find(std::string_view name) const {
    const auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace tarnivo
