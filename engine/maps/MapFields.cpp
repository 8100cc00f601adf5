// MapFields: field checks and path references of map components.
#include "engine/maps/MapFields.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Checks the JSON fields of map components and turns object paths into scene objects. The field
// readers return a value or throw a TemplateError that names the field. References take two
// stages: BindObject checks the field at once and defers the lookup, and the deferred step calls
// Resolve, which walks down from the builder's root with Find. Errors about references also carry
// the owner's path, built by PathOf.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string FieldError(const char* key, const char* what) {
    return std::string("field \"") + key + "\" " + what;
}

}  // namespace

void MapFields::OnlyKnown(const Json& fields, std::initializer_list<std::string_view> allowed) {
    if (!fields.is_object()) {
        throw TemplateError("a component is not a JSON object");
    }
    for (const auto& [key, value] : fields.items()) {
        if (key == "type") {
            // The type name is accepted without being in the caller's list.
            continue;
        }
        bool known = false;
        for (std::string_view name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            throw TemplateError("unknown field " + Quoted(key));
        }
    }
}

int MapFields::Index(const Json& fields, const char* key, int fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw TemplateError(FieldError(key, "is not a number"));
    }
    // Read as a double so the checks see the number as written: 3.0 passes as 3, while 2.5 and
    // 3000000000 are refused. The upper bound must be tested before the cast, which is undefined
    // for a value outside int.
    const double value = it->get<double>();
    if (value < 0 || value != std::floor(value) ||
        value > static_cast<double>(std::numeric_limits<int>::max())) {
        throw TemplateError(FieldError(key, "is not a whole number from 0 up"));
    }
    return static_cast<int>(value);
}

int MapFields::RequiredIndex(const Json& fields, const char* key) {
    if (!fields.contains(key)) {
        throw TemplateError(FieldError(key, "is missing"));
    }
    // The key is known to be present, so the fallback of 0 is not used.
    return Index(fields, key, 0);
}

Vec2 MapFields::Pair(const Json& fields, const char* key, Vec2 fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    // The order matters: the elements are looked at only once the value is known to be an array of
    // exactly two.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        throw TemplateError(FieldError(key, "is not a list of 2 numbers"));
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::vector<Vec3> MapFields::Points(const Json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        throw TemplateError(FieldError(key, "is missing"));
    }
    if (!it->is_array()) {
        throw TemplateError(FieldError(key, "is not a list of points"));
    }
    std::vector<Vec3> points;
    points.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& point = (*it)[i];
        // The flag also guards the loop below, which is skipped for a wrong shape and stops at the
        // first element that is not a number.
        bool numbers = point.is_array() && (point.size() == 2 || point.size() == 3);
        for (std::size_t k = 0; numbers && k < point.size(); ++k) {
            numbers = point[k].is_number();
        }
        if (!numbers) {
            throw TemplateError(std::string("field \"") + key + "[" + std::to_string(i) +
                                "]\" is not a list of 2 or 3 numbers");
        }
        // Height is optional: [4, 5] becomes (4, 5, 0).
        points.push_back({point[0].get<float>(), point[1].get<float>(),
                          point.size() == 3 ? point[2].get<float>() : 0.0f});
    }
    return points;
}

Json MapFields::List(const Json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return Json::array();
    }
    if (!it->is_array()) {
        throw TemplateError(FieldError(key, "is not a list"));
    }
    // Returned by value, so the caller's list does not depend on the lifetime of the fields.
    return *it;
}

// The path includes the root's own name, whereas Find starts below the root. With a root "Map",
// PathOf gives "Map/Gate/Bar" for the object that Find reaches by "Gate/Bar". An object outside
// the root gets the path from its topmost parent.
std::string MapFields::PathOf(const SceneObject& object, const SceneObject& root) {
    std::string path = object.Name();
    for (const SceneObject* o = &object; o != &root && o->Parent();) {
        o = o->Parent();
        path = o->Name() + "/" + path;
    }
    return path;
}

// Goes down one level for each name in the path; an empty path gives the root itself. Null means
// either no match or several, and the optional flag tells the two apart.
SceneObject* MapFields::Find(SceneObject& root, std::string_view path, bool* ambiguous) {
    if (ambiguous) {
        *ambiguous = false;
    }
    SceneObject* at = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // "Gate/Bar" splits into "Gate" and a rest of "Bar". The last name leaves an empty rest,
        // which ends the loop, so "Gate/" finds the same object as "Gate".
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        SceneObject* next = nullptr;
        for (SceneObject* child : at->Children()) {
            // A destroyed child is passed over, so it neither matches nor makes a living namesake
            // ambiguous.
            if (child->Name() != name || child->IsDestroyed()) {
                continue;
            }
            if (next) {
                if (ambiguous) {
                    *ambiguous = true;
                }
                // Two living siblings of the same name end the search at once, even if only one of
                // them has the rest of the path below it.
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

SceneObject& MapFields::Resolve(const SceneObject& owner, const TemplateBuilder& builder,
                                const std::string& field, const std::string& path) {
    bool ambiguous = false;
    SceneObject* found = Find(builder.Root(), path, &ambiguous);
    if (!found) {
        throw ObjectError(owner, builder,
                          "field " + Quoted(field) + " names " + Quoted(path) + ", which " +
                              (ambiguous ? "more than one object of the map answers"
                                         : "is no object of the map"));
    }
    return *found;
}

// Builds the error and returns it; throwing it is left to the caller.
TemplateError MapFields::ReferenceError(const SceneObject& owner, const TemplateBuilder& builder,
                                        const std::string& field, const SceneObject& target,
                                        const char* typeName) {
    return ObjectError(owner, builder,
                       "field " + Quoted(field) + " names " +
                           Quoted(PathOf(target, builder.Root())) + ", which has no " + typeName);
}

TemplateError MapFields::ObjectError(const SceneObject& owner, const TemplateBuilder& builder,
                                     const std::string& message) {
    return TemplateError("object " + Quoted(PathOf(owner, builder.Root())) + ": " + message);
}

// A missing field is an error, but a present empty string is accepted and binds the root.
void MapFields::BindObject(SceneObject& owner, const Json& fields, const char* key,
                           TemplateBuilder& builder, std::function<void(SceneObject&)> bind) {
    const std::string path = TemplateBuilder::Text(fields, key, "");
    if (!fields.contains(key)) {
        throw TemplateError(FieldError(key, "is missing"));
    }
    // The lookup waits, so the path may name an object that does not exist yet. Owner and builder
    // are held by reference and the key as a bare pointer, so all three must outlive the deferred
    // step; the path and the callback are owned by it.
    builder.Defer([&owner, &builder, key, path, bind = std::move(bind)] {
        bind(Resolve(owner, builder, key, path));
    });
}

// Checks only that each entry is a string; no path is looked up here. A missing field gives an
// empty list.
std::vector<std::string> MapFields::PathList(const Json& fields, const char* key) {
    std::vector<std::string> paths;
    const Json list = List(fields, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            throw TemplateError(std::string("field \"") + key + "[" + std::to_string(i) +
                                "]\" is not a path");
        }
        paths.push_back(list[i].get<std::string>());
    }
    return paths;
}

}  // namespace engine
