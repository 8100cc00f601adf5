// FieldReader: typed readers for the JSON fields of players and steps.
#include "tarnivo/FieldReader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/JsonText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateReferences.h"
#include "tarnivo/AuthoredEvent.h"
#include "tarnivo/AuthoredOperations.h"

namespace tarnivo {
namespace {

using engine::Json;
using engine::TemplateError;

// The class name of a component without its namespaces ("engine::Image" gives "Image").
std::string ClassName(const engine::SceneBehaviour& component) {
    // Because `component` is a reference to a polymorphic type, typeid gives the class of the
    // actual object, not SceneBehaviour.
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, which the caller owns, so the pointer releases
    // it with std::free rather than delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw mangled name is used, so the function still returns a usable
    // string.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The length must match exactly. Whole numbers count as numbers, so [0, 0, 0, 1] passes for size
// 4.
bool IsNumberList(const Json& value, std::size_t size) {
    if (!value.is_array() || value.size() != size) {
        return false;
    }
    for (const Json& v : value) {
        if (!v.is_number()) {
            return false;
        }
    }
    return true;
}

// Only true and false count as flags; a list such as [1, 0] is refused.
bool IsFlagList(const Json& value, std::size_t size) {
    if (!value.is_array() || value.size() != size) {
        return false;
    }
    for (const Json& v : value) {
        if (!v.is_boolean()) {
            return false;
        }
    }
    return true;
}

}  // namespace

FieldReader::FieldReader(const Json& fields, engine::SceneObject& object,
                         engine::TemplateBuilder& builder, const AuthoredOperations& operations,
                         std::string context)
    : engine::FieldReader(fields, std::move(context)),
      object_(object),
      builder_(builder),
      operations_(operations) {
    // Both keys are consumed outside this reader, so they are marked here; otherwise Finish()
    // would refuse them as unread fields.
    Skip("type");
    Skip("kind");
}

// The present value of `out` is handed over as the default, which is how an absent field leaves it
// unchanged. The other one-line readers below work the same way.
void FieldReader::Read(const char* key, bool& out) {
    out = Flag(key, out);
}

void FieldReader::Read(const char* key, float& out) {
    out = Number(key, out);
}

void FieldReader::Read(const char* key, int& out) {
    out = Whole(key, out);
}

void FieldReader::Read(const char* key, std::string& out) {
    out = Text(key, out);
}

void FieldReader::Read(const char* key, engine::Vec2& out) {
    out = Pair(key, out);
}

void FieldReader::Read(const char* key, engine::Vec3& out) {
    out = Vector(key, out);
}

void FieldReader::Read(const char* key, engine::Color& out) {
    out = ColorValue(key, out);
}

// The four numbers are taken as x, y, z, w in that order and stored as given; nothing here
// normalises them.
void FieldReader::Read(const char* key, Quaternion& out) {
    if (const Json* v = Find(key)) {
        if (!IsNumberList(*v, 4)) {
            Fail(key, "is not a rotation [x, y, z, w]");
        }
        out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
               (*v)[3].get<float>()};
    }
}

void FieldReader::Read(const char* key, Bool2& out) {
    if (const Json* v = Find(key)) {
        if (!IsFlagList(*v, 2)) {
            Fail(key, "is not a list of 2 true or false values");
        }
        out = {(*v)[0].get<bool>(), (*v)[1].get<bool>()};
    }
}

void FieldReader::Read(const char* key, Bool3& out) {
    if (const Json* v = Find(key)) {
        if (!IsFlagList(*v, 3)) {
            Fail(key, "is not a list of 3 true or false values");
        }
        out = {(*v)[0].get<bool>(), (*v)[1].get<bool>(), (*v)[2].get<bool>()};
    }
}

// Whatever the curve parser throws is reported again through Fail, so that the message names the
// field.
void FieldReader::Read(const char* key, engine::AnimationCurve& out) {
    if (const Json* v = Find(key)) {
        try {
            out = engine::AnimationCurve::FromJson(*v);
        } catch (const std::exception& e) {
            Fail(key, std::string("is not a curve: ") + e.what());
        }
    }
}

void FieldReader::Read(const char* key, Gradient& out) {
    // Without this early return an absent field would run on to the assignment at the end and
    // could replace the gradient that `out` already holds.
    if (!Has(key)) {
        return;
    }
    std::vector<Gradient::Key> keys;
    for (engine::FieldReader& entry : Entries(key)) {
        entry.Require({"time", "color"});
        Gradient::Key gradientKey;
        gradientKey.time = entry.Number("time", 0);
        gradientKey.color = entry.ColorValue("color", engine::Color::White());
        keys.push_back(gradientKey);
    }
    // The keys may be listed in any order, since the Gradient constructor sorts them by time.
    out = Gradient(std::move(keys));
}

void FieldReader::Read(const char* key, std::vector<engine::Vec3>& out) {
    const Json* v = Find(key);
    if (!v) {
        return;
    }
    if (!v->is_array()) {
        Fail(key, "needs a list of points [x, y, z], found " + Describe(*v));
    }
    // Points are gathered in a local list and moved over only at the end, so a bad entry leaves
    // `out` untouched. An empty list is valid and clears `out`.
    std::vector<engine::Vec3> points;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const Json& p = (*v)[i];
        if (!IsNumberList(p, 3)) {
            Fail(EntryKey(key, i), "needs a point [x, y, z], found " + Describe(p));
        }
        points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    out = std::move(points);
}

// Any whole number from 0 to `last` is cast straight to E, so the enumerators must run from 0 to
// `last` without gaps. For SequenceType `last` is 1: a stored 1 gives Join and a stored 2 fails.
template <class E>
void FieldReader::ReadNumbered(const char* key, E& out, int last, const char* what) {
    const Json* v = Find(key);
    if (!v) {
        return;
    }
    // The type is tested first, so that get is never asked to convert text or a list. The range is
    // checked as long long before the narrowing to int below; otherwise 4294967296 could wrap to 0
    // and pass.
    if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > last) {
        Fail(key, "is " + engine::JsonText::Excerpt(*v) + ", not " + what + " from 0 to " +
                      std::to_string(last));
    }
    out = static_cast<E>(v->get<int>());
}

// In this and the following readers the named enumerator is the highest number accepted. An
// enumerator added after it is refused until the bound here is changed too.
void FieldReader::Read(const char* key, engine::Ease& out) {
    ReadNumbered(key, out, static_cast<int>(engine::Ease::Custom), "an ease number");
}
void FieldReader::Read(const char* key, engine::LoopType& out) {
    ReadNumbered(key, out, static_cast<int>(engine::LoopType::Incremental), "a loop type");
}
void FieldReader::Read(const char* key, SequenceType& out) {
    ReadNumbered(key, out, static_cast<int>(SequenceType::Join), "a sequence type");
}
void FieldReader::Read(const char* key, PlayType& out) {
    ReadNumbered(key, out, static_cast<int>(PlayType::Backward), "a play type");
}
void FieldReader::Read(const char* key, AutoplayType& out) {
    ReadNumbered(key, out, static_cast<int>(AutoplayType::Nothing), "an autoplay mode");
}
void FieldReader::Read(const char* key, Direction& out) {
    ReadNumbered(key, out, static_cast<int>(Direction::End), "a direction");
}
void FieldReader::Read(const char* key, Space& out) {
    ReadNumbered(key, out, static_cast<int>(Space::Self), "a space");
}

// Returns false for an absent field and for an explicit null, leaving `path` as it was, so
// authored data can write null for "no target". Any other value that is not text fails.
bool FieldReader::ReadPath(const char* key, std::string& path) {
    const Json* v = Find(key);
    if (!v || v->is_null()) {
        return false;
    }
    if (!v->is_string()) {
        Fail(key, "needs a path to an object of the template, found " + Describe(*v));
    }
    path = v->get<std::string>();
    return true;
}

void FieldReader::DeferTarget(const char* key, std::string path, std::string typeName,
                              std::function<bool(engine::SceneObject&)> bind) {
    // The call runs after the reading is over, so it captures neither `this` nor `key`: the
    // field's naming is turned into text now, and the path, type name and binder are moved in.
    // Only the object and the builder are held by address, which is why they must outlive the
    // build.
    builder_.Defer([object = &object_, builder = &builder_, naming = Naming(key),
                    path = std::move(path), typeName = std::move(typeName),
                    bind = std::move(bind)] {
        const std::string where = "object \"" +
                                  engine::TemplateReferences::PathOf(*object, builder->Root()) +
                                  "\": " + naming + " names \"" + path + "\"";
        engine::SceneObject* found = nullptr;
        try {
            // Resolve's own error is replaced by one that says which object and field hold the bad
            // path.
            found = &builder->Resolve(path);
        } catch (const TemplateError&) {
            throw TemplateError(where + ", which is not in the template");
        }
        bool bound = false;
        try {
            // A binder can refuse in two ways: by throwing a TemplateError with its own reason,
            // which gets the location put in front, or by returning false, which is reported as a
            // missing `typeName`.
            bound = bind(*found);
        } catch (const TemplateError& e) {
            throw TemplateError(where + ": " + e.what());
        }
        if (!bound) {
            throw TemplateError(where + ", which has no " + typeName);
        }
    });
}

void FieldReader::ReadTransforms(const char* key, std::vector<TargetRef<engine::Transform>>& out) {
    const Json* v = Find(key);
    if (!v) {
        return;
    }
    if (!v->is_array()) {
        Fail(key, "is not a list of paths to objects of the template");
    }
    // The list gets its full size before any call is deferred, because each call keeps the address
    // of its element. Resizing `out` before the deferred calls have run would leave those
    // addresses dangling. Earlier contents are dropped, and each path keeps its index.
    out.assign(v->size(), TargetRef<engine::Transform>());
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) {
            Fail(key, "holds an entry that is not a path");
        }
        TargetRef<engine::Transform>* slot = &out[i];
        DeferTarget(key, (*v)[i].get<std::string>(), "Transform", [slot](engine::SceneObject& o) {
            *slot = TargetRef<engine::Transform>::On(o);
            // Any object serves as a transform target, so this binder never reports a missing
            // type.
            return true;
        });
    }
}

void FieldReader::ReadBehaviour(const char* key, const char* componentKey,
                                TargetRef<engine::SceneBehaviour>& out) {
    std::string component;
    // The class name is read before the path so that a half-filled pair is caught either way: a
    // class without a path fails, as does a path without a class. With neither, `out` stays
    // unchanged.
    Read(componentKey, component);
    std::string path;
    if (!ReadPath(key, path)) {
        if (!component.empty()) {
            Fail(componentKey, "is given without \"" + std::string(key) + "\"");
        }
        return;
    }
    if (component.empty()) {
        Fail(componentKey, "is missing: it names the class of the component to switch");
    }
    // The binder writes through this address later, so `out` must stay where it is until the
    // deferred calls have run.
    TargetRef<engine::SceneBehaviour>* target = &out;
    DeferTarget(key, path, "component " + component,
                [target, component](engine::SceneObject& object) {
                    for (const auto& c : object.Components()) {
                        // The match is on the exact class without its namespace: "Image" finds
                        // engine::Image, but not a class derived from it under another name.
                        if (ClassName(*c) == component) {
                            *target = TargetRef<engine::SceneBehaviour>(*c);
                            return true;
                        }
                    }
                    // DeferTarget turns this into a message ending, for example, in "which has no
                    // component Image".
                    return false;
                });
}

void FieldReader::ReadEvent(const char* key, AuthoredEvent& out) {
    const Json* v = Find(key);
    if (!v) {
        return;
    }
    if (!v->is_array()) {
        Fail(key, "is not a list of listeners");
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        const Json& listener = (*v)[i];
        const std::string which = "listener " + std::to_string(i);
        if (!listener.is_object()) {
            Fail(key, "holds " + which + ", which is not a JSON object");
        }
        // A listener is read straight from the JSON without a reader of its own, so a misspelt
        // field has to be caught here.
        for (const auto& [name, value] : listener.items()) {
            if (name != "target" && name != "operation" && name != "argument") {
                Fail(key, "holds " + which + " with the unknown field \"" + name + "\"");
            }
        }
        if (!listener.contains("target") || !listener["target"].is_string()) {
            Fail(key, "holds " + which + " without a \"target\" path");
        }
        if (!listener.contains("operation") || !listener["operation"].is_string()) {
            Fail(key, "holds " + which + " without an \"operation\" name");
        }
        const std::string operation = listener["operation"].get<std::string>();
        // The operation name is checked at once, while the target and the argument are checked
        // only when the deferred call runs.
        const AuthoredOperations::Factory* factory = operations_.Find(operation);
        if (!factory) {
            Fail(key, "holds " + which + " with the unknown operation \"" + operation + "\"");
        }
        // A missing argument becomes a null JSON value, which is what factories expect for "none";
        // an explicit null therefore reads the same.
        const Json argument = listener.contains("argument") ? listener["argument"] : Json();
        AuthoredEvent* event = &out;
        // The factory and the argument are captured as copies, but the event by address, so it
        // must not move before the deferred calls have run.
        DeferTarget(key, listener["target"].get<std::string>(), "object",
                    [event, make = *factory, argument, operation](engine::SceneObject& target) {
                        // The factory checks the target and argument here, once per listener; a
                        // TemplateError from it stops the build instead of surfacing when the
                        // event is invoked.
                        AuthoredOperations::Call call = make(target, argument);
                        // The listener keeps a handle instead of a reference, which lets Invoke
                        // skip it once the target is destroyed.
                        event->AddAuthoredListener({target.Handle(), operation, std::move(call)});
                        return true;
                    });
    }
}

}  // namespace tarnivo
