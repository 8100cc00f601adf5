// TemplateReferences: paths between the objects of a template and their late resolution.
#include "engine/core/TemplateReferences.h"

namespace engine {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// Walks up from the object and puts each parent's name in front, stopping at `root` or at an
// object with no parent. The result starts with the root's own name, while Find starts below the
// root: a button that messages call "Menu/Panel/Button" is found by "Panel/Button".
std::string TemplateReferences::PathOf(const SceneObject& object, const SceneObject& root) {
    std::string path = object.Name();
    for (const SceneObject* o = &object; o != &root && o->Parent();) {
        o = o->Parent();
        path = o->Name() + "/" + path;
    }
    return path;
}

SceneObject* TemplateReferences::Find(SceneObject& root, std::string_view path, bool* ambiguous) {
    if (ambiguous) {
        *ambiguous = false;
    }
    SceneObject* at = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // Each pass takes one step off the front: "a/b" gives the name "a" and leaves "b", and the
        // last step leaves an empty path, which ends the loop. A trailing slash therefore changes
        // nothing.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        SceneObject* next = nullptr;
        for (SceneObject* child : at->Children()) {
            // Destroyed children are passed over, so one neither answers a step nor makes a live
            // sibling of the same name ambiguous.
            if (child->Name() != name || child->IsDestroyed()) {
                continue;
            }
            // The scan goes on after a first match just to detect a second. Two matches give
            // nullptr with or without `ambiguous`; the flag tells this case from a missing name.
            if (next) {
                if (ambiguous) {
                    *ambiguous = true;
                }
                return nullptr;
            }
            next = child;
        }
        if (!next) {
            return nullptr;
        }
        at = next;
    }
    return at;
}

TemplateReferences::Reference TemplateReferences::Read(FieldReader& fields, std::string_view key) {
    return {fields.Text(key), fields.Naming(key)};
}

std::vector<TemplateReferences::Reference> TemplateReferences::ReadList(FieldReader& fields,
                                                                        std::string_view key) {
    std::vector<Reference> references;
    const Json* list = fields.List(key);
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        const std::string entry = FieldReader::EntryKey(key, i);
        if (!(*list)[i].is_string()) {
            // A bad entry is left out while later ones keep their own index: in ["a", 5, "b"], "b"
            // is still named as entry 2.
            fields.Error(entry, "needs a path, found " + FieldReader::Describe((*list)[i]));
            continue;
        }
        references.push_back({(*list)[i].get<std::string>(), fields.Naming(entry)});
    }
    return references;
}

void TemplateReferences::BindObject(SceneObject& owner, FieldReader& fields, std::string_view key,
                                    TemplateBuilder& builder,
                                    std::function<void(SceneObject&)> bind) {
    fields.Require(key);
    // The path and its naming are read now and held by value, so the deferred step doesn't need
    // `fields`. `owner` and `builder` are held by reference and must outlive that step.
    builder.Defer([&owner, &builder, reference = Read(fields, key), bind = std::move(bind)] {
        bind(Resolve(owner, builder, reference));
    });
}

SceneObject& TemplateReferences::Resolve(const SceneObject& owner, const TemplateBuilder& builder,
                                         const std::string& naming, const std::string& path) {
    bool ambiguous = false;
    // An empty path finds the root itself and so raises no error here.
    SceneObject* found = Find(builder.Root(), path, &ambiguous);
    if (!found) {
        throw ObjectError(owner, builder,
                          naming + " names " + Quoted(path) + ", which " +
                              (ambiguous ? "more than one object of the template answers"
                                         : "is not in the template"));
    }
    return *found;
}

TemplateError TemplateReferences::ReferenceError(const SceneObject& owner,
                                                 const TemplateBuilder& builder,
                                                 const std::string& naming,
                                                 const SceneObject& target, const char* typeName) {
    // Names the target by its full path from the root, so a reference to the root, whose path is
    // "", still shows a name.
    return ObjectError(
        owner, builder,
        naming + " names " + Quoted(PathOf(target, builder.Root())) + ", which has no " + typeName);
}

TemplateError TemplateReferences::ObjectError(const SceneObject& owner,
                                              const TemplateBuilder& builder,
                                              const std::string& message) {
    return TemplateError("object " + Quoted(PathOf(owner, builder.Root())) + ": " + message);
}

}  // namespace engine
