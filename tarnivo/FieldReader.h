// FieldReader: reads the JSON fields of a player or a step of a template: the engine's reader
// (engine::FieldReader, stopping at the first fault, with the player or step as its context)
// with tarnivo's own value kinds on top: rotations, flag pairs and triples, curves, gradients,
// the enumerations, targets by path and authored listeners. Every Read leaves its value as it is
// when the field is absent. References to objects are resolved once the whole template exists.
// Finish() refuses fields nobody read ("type" and "kind" name the component and the step).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Json.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "tarnivo/BoolVectors.h"
#include "tarnivo/Enumerations.h"
#include "tarnivo/Gradient.h"
#include "tarnivo/Quaternion.h"
#include "tarnivo/TargetRef.h"

namespace tarnivo {

class AuthoredEvent;
class AuthoredOperations;

class FieldReader : public engine::FieldReader {
public:
    // `context` names what is read ("TweenPlayer", "TweenPlayer animationSteps[2] (DelayTime)");
    // the object, builder and operations must outlive the template build.
    FieldReader(const engine::Json& fields, engine::SceneObject& object,
                engine::TemplateBuilder& builder, const AuthoredOperations& operations,
                std::string context);

    void Read(const char* key, bool& out);
    void Read(const char* key, float& out);
    // A whole number.
    void Read(const char* key, int& out);
    void Read(const char* key, std::string& out);
    // [x, y]; [x, y, z]; [r, g, b(, a)] or "#RRGGBB(AA)"; [x, y, z, w].
    void Read(const char* key, engine::Vec2& out);
    void Read(const char* key, engine::Vec3& out);
    void Read(const char* key, engine::Color& out);
    void Read(const char* key, Quaternion& out);
    // [x, y] and [x, y, z] of true or false.
    void Read(const char* key, Bool2& out);
    void Read(const char* key, Bool3& out);
    // {"keys": [[time, value, inTangent, outTangent], ...]}.
    void Read(const char* key, engine::AnimationCurve& out);
    // [{"time": t, "color": colour}, ...].
    void Read(const char* key, Gradient& out);
    // [[x, y, z], ...].
    void Read(const char* key, std::vector<engine::Vec3>& out);

    // The stored numbers of the enumerations.
    void Read(const char* key, engine::Ease& out);
    void Read(const char* key, engine::LoopType& out);
    void Read(const char* key, SequenceType& out);
    void Read(const char* key, PlayType& out);
    void Read(const char* key, AutoplayType& out);
    void Read(const char* key, Direction& out);
    void Read(const char* key, Space& out);

    // A path from the template's root to an object carrying a `typeName` (for T = SceneObject
    // and Transform any object serves).
    template <class T>
    void ReadTarget(const char* key, TargetRef<T>& out, const char* typeName) {
        std::string path;
        if (!ReadPath(key, path)) {
            return;
        }
        TargetRef<T>* target = &out;
        DeferTarget(key, path, typeName, [target](engine::SceneObject& object) {
            *target = TargetRef<T>::On(object);
            return static_cast<bool>(*target);
        });
    }
    // A path to any object, for steps whose ends are transforms.
    void Read(const char* key, TargetRef<engine::Transform>& out) {
        ReadTarget(key, out, "Transform");
    }
    // A list of paths to objects.
    void ReadTransforms(const char* key, std::vector<TargetRef<engine::Transform>>& out);
    // A path (`key`) and the class name of one of the object's components (`componentKey`,
    // such as "Image"); the first component of that class is the target.
    void ReadBehaviour(const char* key, const char* componentKey,
                       TargetRef<engine::SceneBehaviour>& out);
    // [{"target": path, "operation": name, "argument": value}, ...].
    void ReadEvent(const char* key, AuthoredEvent& out);

private:
    template <class E>
    void ReadNumbered(const char* key, E& out, int last, const char* what);
    bool ReadPath(const char* key, std::string& path);
    // Resolves `path` after the build and hands the object to `bind`, which returns false
    // when the object does not carry what the field needs.
    void DeferTarget(const char* key, std::string path, std::string typeName,
                     std::function<bool(engine::SceneObject&)> bind);

    engine::SceneObject& object_;
    engine::TemplateBuilder& builder_;
    const AuthoredOperations& operations_;
};

}  // namespace tarnivo
