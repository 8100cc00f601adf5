// RegisterTarnivoComponents: the template factory of the tween player and its steps.
#include "tarnivo/RegisterTarnivoComponents.h"

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "tarnivo/FieldReader.h"
#include "tarnivo/StepKinds.h"
#include "tarnivo/TweenAnimation.h"
#include "tarnivo/TweenPlayer.h"

namespace tarnivo {
namespace {

using engine::Json;
using engine::TemplateError;

// Builds a TweenPlayer on a scene object from its template JSON. The registered factory calls
// AddTweenPlayer, which reads the player's own settings and then passes the entries of
// animationSteps to ReadStep in list order. ReadStep finds the kind by name, creates a step with
// that kind's defaults and lets the step's virtual Read fill in its fields, after which the player
// takes ownership. An unknown kind or a second player on the object raises TemplateError.
std::unique_ptr<TweenAnimation> ReadStep(const Json& fields, std::size_t index,
                                         engine::SceneObject& object,
                                         engine::TemplateBuilder& builder,
                                         const AuthoredOperations& operations) {
    // The index counts from zero, so a problem in the third step is reported at "TweenPlayer
    // animationSteps[2]".
    const std::string where = "TweenPlayer animationSteps[" + std::to_string(index) + "]";
    engine::FieldReader kind(fields, where);
    kind.Require("kind");
    const std::string name = kind.Text("kind");
    const StepKind* found = FindStepKind(name);
    if (!found) {
        throw TemplateError(where + ": unknown kind \"" + name + "\"");
    }
    std::unique_ptr<TweenAnimation> step = found->create();
    // A second reader is made once the kind is known, so that its messages can add it, as in
    // "animationSteps[2] (DelayTime)".
    FieldReader reader(fields, object, builder, operations, where + " (" + name + ")");
    step->Read(reader);
    reader.Finish();
    return step;
}

void AddTweenPlayer(engine::SceneObject& object, const Json& fields,
                    engine::TemplateBuilder& builder, const AuthoredOperations& operations) {
    // Checked before AddComponent, so a rejected duplicate leaves the object with the player it
    // already had.
    if (object.GetComponent<TweenPlayer>()) {
        throw TemplateError("a second TweenPlayer: an object holds at most one");
    }
    TweenPlayer& player = object.AddComponent<TweenPlayer>();
    FieldReader reader(fields, object, builder, operations, "TweenPlayer");
    reader.Read("autoplayMode", player.AutoplayMode);
    reader.Read("playType", player.PlayDirection);
    reader.Read("startPaused", player.StartPaused);
    reader.Read("autoKill", player.AutoKill);
    if (const Json* steps = reader.List("animationSteps")) {
        for (std::size_t i = 0; i < steps->size(); ++i) {
            player.AddAnimation(ReadStep((*steps)[i], i, object, builder, operations));
        }
    }
    reader.ReadEvent("onStartEvent", player.OnStartEvent());
    reader.ReadEvent("onFinishedEvent", player.OnFinishedEvent());
    reader.ReadEvent("onProgressEvent", player.OnProgressEvent());
    reader.Finish();
}

}  // namespace

void RegisterTarnivoComponents(engine::ComponentRegistry& registry,
                               const AuthoredOperations& operations) {
    // The lambda captures operations by reference, so later builds use the caller's object and not
    // a copy.
    registry.Register("TweenPlayer", [&operations](engine::SceneObject& object, const Json& fields,
                                                   engine::TemplateBuilder& builder) {
        AddTweenPlayer(object, fields, builder, operations);
    });
}

}  // namespace tarnivo
