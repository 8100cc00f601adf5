// TemplateReferences: the references between the objects of one template, held by fields as '/'
// paths from the template's root and resolved once the whole tree exists. A path that names no
// object, that two siblings answer, or whose object lacks the component the field needs is
// refused, naming the object that holds the field and the field as its FieldReader names it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {

class TemplateReferences {
public:
    // A path read with the component's fields and resolved once the tree exists, with how
    // messages name its field.
    struct Reference {
        std::string path;
        std::string naming;
    };

    // The path held by `key` ("" when absent).
    static Reference Read(FieldReader& fields, std::string_view key);
    // The paths of the list held by `key`, each named "key[i]".
    static std::vector<Reference> ReadList(FieldReader& fields, std::string_view key);

    // The object's path as messages give it: the root's name, then each name down to it.
    static std::string PathOf(const SceneObject& object, const SceneObject& root);
    // The object at a '/' path below the root ("" is the root itself), or nullptr when no
    // object answers a step of the path or, with `ambiguous` set, when two siblings do.
    static SceneObject* Find(SceneObject& root, std::string_view path, bool* ambiguous = nullptr);

    // The object at the path held by the required field `key`; `bind` gets it once the tree
    // exists.
    static void BindObject(SceneObject& owner, FieldReader& fields, std::string_view key,
                           TemplateBuilder& builder, std::function<void(SceneObject&)> bind);
    // The component of type T on the object at the path held by the required field `key`.
    template <class T>
    static void BindComponent(SceneObject& owner, FieldReader& fields, std::string_view key,
                              TemplateBuilder& builder, const char* typeName,
                              std::function<void(T&)> bind) {
        const std::string naming = fields.Naming(key);
        BindObject(
            owner, fields, key, builder,
            [&owner, &builder, naming, typeName, bind = std::move(bind)](SceneObject& target) {
                T* component = target.GetComponent<T>();
                if (!component) {
                    throw ReferenceError(owner, builder, naming, target, typeName);
                }
                bind(*component);
            });
    }
    // A list of paths under `key`, each naming an object with a component of type T; `bind`
    // gets them in list order.
    template <class T>
    static void BindComponents(SceneObject& owner, FieldReader& fields, std::string_view key,
                               TemplateBuilder& builder, const char* typeName,
                               std::function<void(std::vector<T*>)> bind) {
        builder.Defer([&owner, &builder, typeName, references = ReadList(fields, key),
                       bind = std::move(bind)] {
            std::vector<T*> components;
            for (const Reference& reference : references) {
                SceneObject& target = Resolve(owner, builder, reference);
                T* component = target.GetComponent<T>();
                if (!component) {
                    throw ReferenceError(owner, builder, reference.naming, target, typeName);
                }
                components.push_back(component);
            }
            bind(std::move(components));
        });
    }

    // For deferred steps: the object at `path`, or an error naming the owner and the field
    // (`naming` as FieldReader::Naming gives it).
    static SceneObject& Resolve(const SceneObject& owner, const TemplateBuilder& builder,
                                const std::string& naming, const std::string& path);
    static SceneObject& Resolve(const SceneObject& owner, const TemplateBuilder& builder,
                                const Reference& reference) {
        return Resolve(owner, builder, reference.naming, reference.path);
    }
    // The error for a referenced object that lacks the component a field needs.
    static TemplateError ReferenceError(const SceneObject& owner, const TemplateBuilder& builder,
                                        const std::string& naming, const SceneObject& target,
                                        const char* typeName);
    // The error of a deferred step, with the owner's path in front as the builder does.
    static TemplateError ObjectError(const SceneObject& owner, const TemplateBuilder& builder,
                                     const std::string& message);
};

}  // namespace engine
