// TemplateFields: readers for the JSON fields of components in templates (views, prefabs, maps)
// and the references between the objects of one template. Each reader throws a TemplateError
// naming the field when its value has the wrong form; the plain numbers, flags, strings and
// vectors are TemplateBuilder's own readers.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

class TemplateFields {
public:
    // Refuses any key other than "type" and the allowed ones, so a misspelt field is not ignored.
    // `subject` names the fields in the message for a value that is not a JSON object.
    static void OnlyKnown(const Json& fields, std::initializer_list<std::string_view> allowed,
                          std::string_view subject = "the component");
    // Refuses fields that leave `key` out.
    static void Require(const Json& fields, const char* key);
    // A whole number from 0 up.
    static int Index(const Json& fields, const char* key, int fallback);
    // Like Index, but the field must be there.
    static int RequiredIndex(const Json& fields, const char* key);
    // A number from 0 to 1.
    static float Fraction(const Json& fields, const char* key, float fallback);
    // [x, y].
    static Vec2 Pair(const Json& fields, const char* key, Vec2 fallback);
    // [r, g, b] or [r, g, b, a], each 0 to 1, or "#RRGGBB" or "#RRGGBBAA".
    static Color ReadColor(const Json& fields, const char* key, Color fallback);
    // A list of [x, y] or [x, y, z] points; the field must be there.
    static std::vector<Vec3> Points(const Json& fields, const char* key);
    // A JSON list under `key` (empty when the field is left out).
    static Json List(const Json& fields, const char* key);
    // A list of '/' paths under `key` (empty when the field is left out).
    static std::vector<std::string> Paths(const Json& fields, const char* key);
    // One of the named strings; returns the value paired with it.
    template <class T>
    static T Choice(const Json& fields, const char* key, T fallback,
                    std::initializer_list<std::pair<std::string_view, T>> choices) {
        auto it = fields.find(key);
        if (it == fields.end()) {
            return fallback;
        }
        std::string names;
        for (const auto& [name, value] : choices) {
            if (it->is_string() && it->template get_ref<const std::string&>() == name) {
                return value;
            }
            names += names.empty() ? "\"" : ", \"";
            names += name;
            names += '"';
        }
        throw TemplateError(std::string("field \"") + key + "\" is not one of " + names);
    }

    // The name of entry `i` of a list field in messages: "key[i]".
    static std::string Indexed(const char* key, std::size_t i);
    // Runs `read` on the value of one field (an entry of a list, or an object under a key) and
    // puts the field's name in front of its errors.
    template <class Read>
    static auto Within(const std::string& field, Read read) {
        try {
            return read();
        } catch (const TemplateError& e) {
            throw TemplateError("field \"" + field + "\": " + e.what());
        }
    }

    // The object's path as messages give it: the root's name, then each name down to it.
    static std::string PathOf(const SceneObject& object, const SceneObject& root);
    // The object at a '/' path below the root ("" is the root itself), or nullptr when no
    // object answers a step of the path or, with `ambiguous` set, when two siblings do.
    static SceneObject* Find(SceneObject& root, std::string_view path, bool* ambiguous = nullptr);

    // A reference to the object at the path held by `key`, resolved once the whole tree exists;
    // `bind` gets the object, or an error names the object that holds the field.
    static void BindObject(SceneObject& owner, const Json& fields, const char* key,
                           TemplateBuilder& builder, std::function<void(SceneObject&)> bind);
    // A reference to the component of type T on the object at the path held by `key`.
    template <class T>
    static void BindComponent(SceneObject& owner, const Json& fields, const char* key,
                              TemplateBuilder& builder, const char* typeName,
                              std::function<void(T&)> bind) {
        BindObject(owner, fields, key, builder,
                   [&owner, &builder, key, typeName, bind = std::move(bind)](SceneObject& target) {
                       T* component = target.GetComponent<T>();
                       if (!component) {
                           throw ReferenceError(owner, builder, key, target, typeName);
                       }
                       bind(*component);
                   });
    }
    // A list of paths under `key`, each naming an object with a component of type T; `bind`
    // gets them in list order.
    template <class T>
    static void BindComponents(SceneObject& owner, const Json& fields, const char* key,
                               TemplateBuilder& builder, const char* typeName,
                               std::function<void(std::vector<T*>)> bind) {
        const std::vector<std::string> paths = Paths(fields, key);
        builder.Defer([&owner, &builder, key, typeName, paths, bind = std::move(bind)] {
            std::vector<T*> components;
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const std::string field = Indexed(key, i);
                SceneObject& target = Resolve(owner, builder, field, paths[i]);
                T* component = target.GetComponent<T>();
                if (!component) {
                    throw ReferenceError(owner, builder, field, target, typeName);
                }
                components.push_back(component);
            }
            bind(std::move(components));
        });
    }

    // For deferred steps: the object at `path`, or an error naming the owner and the field.
    static SceneObject& Resolve(const SceneObject& owner, const TemplateBuilder& builder,
                                const std::string& field, const std::string& path);
    // The error for a referenced object that lacks the component a field needs.
    static TemplateError ReferenceError(const SceneObject& owner, const TemplateBuilder& builder,
                                        const std::string& field, const SceneObject& target,
                                        const char* typeName);
    // The error of a deferred step, with the owner's path in front as the builder does.
    static TemplateError ObjectError(const SceneObject& owner, const TemplateBuilder& builder,
                                     const std::string& message);
};

}  // namespace engine
