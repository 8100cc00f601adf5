// TemplateFields: field checks, colours and path references of template components.
#include "engine/core/TemplateFields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace engine {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Never returns, so code after a failed check can rely on the condition it tested.
[[noreturn]] void Bad(const char* key, const char* what) {
    throw TemplateError(std::string("field \"") + key + "\" " + what);
}

// The unsigned char parameter matters: isxdigit is undefined for the negative values a plain char
// may hold. Empty text passes, so the caller checks the length itself.
bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

void TemplateFields::OnlyKnown(const Json& fields, std::initializer_list<std::string_view> allowed,
                               std::string_view subject) {
    if (!fields.is_object()) {
        throw TemplateError(std::string(subject) + " is not a JSON object");
    }
    for (const auto& [key, value] : fields.items()) {
        // "type" is accepted for every component because the builder uses it to choose the
        // factory. Only key names are checked here, not their values.
        if (key != "type" && std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            throw TemplateError("unknown field " + Quoted(key));
        }
    }
}

// Only presence counts: a key holding null passes and is left to the check of its type.
void TemplateFields::Require(const Json& fields, const char* key) {
    if (!fields.contains(key)) {
        Bad(key, "is missing");
    }
}

// The fallback is returned unchecked, so a caller can pass -1 to tell an absent field from a given
// one.
int TemplateFields::Index(const Json& fields, const char* key, int fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        Bad(key, "is not a number");
    }
    // Read as a double so that 3.0 is accepted as 3 while 2.5 and -1 are rejected. The upper bound
    // is tested before the cast, because converting a double outside the range of int is
    // undefined.
    const double value = it->get<double>();
    if (value < 0 || value != std::floor(value) ||
        value > static_cast<double>(std::numeric_limits<int>::max())) {
        Bad(key, "is not a whole number from 0 up");
    }
    return static_cast<int>(value);
}

int TemplateFields::RequiredIndex(const Json& fields, const char* key) {
    Require(fields, key);
    // The 0 is never used as a fallback, since Require has already thrown for an absent key.
    return Index(fields, key, 0);
}

float TemplateFields::Fraction(const Json& fields, const char* key, float fallback) {
    const float value = TemplateBuilder::Number(fields, key, fallback);
    // The check follows the read, so a fallback that Number hands back is held to the same range.
    if (value < 0 || value > 1) {
        Bad(key, "is not a number from 0 to 1");
    }
    return value;
}

Vec2 TemplateFields::Pair(const Json& fields, const char* key, Vec2 fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    // The size is tested before the elements are indexed, and extra numbers are refused, not
    // ignored.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Bad(key, "is not a list of 2 numbers");
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Color TemplateFields::ReadColor(const Json& fields, const char* key, Color fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        // Taking substr(1) of an empty string would throw std::out_of_range, so empty text starts
        // at 0 and is rejected by the next check.
        const std::string_view digits = std::string_view(text).substr(text.empty() ? 0 : 1);
        if (text.empty() || text[0] != '#' || (digits.size() != 6 && digits.size() != 8) ||
            !IsHex(digits)) {
            Bad(key, "is not a colour of the form \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        // The checks above guarantee hex digits at each offset used, so stoi cannot throw.
        // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because there are
        // only six digits.
        const auto byte = [&](std::size_t at) {
            return std::stoi(std::string(digits.substr(at, 2)), nullptr, 16) / 255.0f;
        };
        return {byte(0), byte(2), byte(4), digits.size() == 8 ? byte(6) : 1.0f};
    }
    if (!it->is_array() || it->size() < 3 || it->size() > 4) {
        Bad(key, "is not a colour: [r, g, b, a] from 0 to 1, or \"#RRGGBB\"");
    }
    // Alpha starts at 1, so a list of three parts is opaque.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& part = (*it)[i];
        // The type test comes first because get<float> throws the JSON library's own error,
        // without the field name, on a value that is not a number.
        if (!part.is_number() || part.get<float>() < 0 || part.get<float>() > 1) {
            Bad(key, "holds a colour part that is not a number from 0 to 1");
        }
        parts[i] = part.get<float>();
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

// The key must be present, but an empty list is allowed and gives no points.
std::vector<Vec3> TemplateFields::Points(const Json& fields, const char* key) {
    Require(fields, key);
    const Json& list = fields.at(key);
    if (!list.is_array()) {
        Bad(key, "is not a list of points");
    }
    std::vector<Vec3> points;
    points.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& point = list[i];
        // A wrong shape makes `numbers` false at once, so the loop never indexes something that is
        // not a list. A two-number point such as [3, 4] becomes (3, 4, 0).
        bool numbers = point.is_array() && (point.size() == 2 || point.size() == 3);
        for (std::size_t k = 0; numbers && k < point.size(); ++k) {
            numbers = point[k].is_number();
        }
        if (!numbers) {
            throw TemplateError("field " + Quoted(Indexed(key, i)) +
                                " is not a list of 2 or 3 numbers");
        }
        points.push_back({point[0].get<float>(), point[1].get<float>(),
                          point.size() == 3 ? point[2].get<float>() : 0.0f});
    }
    return points;
}

// Returns a copy, and an absent key gives an empty list, so callers can loop without a separate
// test.
Json TemplateFields::List(const Json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return Json::array();
    }
    if (!it->is_array()) {
        Bad(key, "is not a list");
    }
    return *it;
}

// The strings are only collected, in list order; whether they name objects is not checked here.
std::vector<std::string> TemplateFields::Paths(const Json& fields, const char* key) {
    std::vector<std::string> paths;
    const Json list = List(fields, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            throw TemplateError("field " + Quoted(Indexed(key, i)) + " is not a path");
        }
        paths.push_back(list[i].get<std::string>());
    }
    return paths;
}

std::string TemplateFields::Indexed(const char* key, std::size_t i) {
    return std::string(key) + "[" + std::to_string(i) + "]";
}

// The result includes the root's name, for example "Map/Door/Key", so it suits messages but not
// Find, which starts below the root. An object outside the root's tree gets its path from its
// topmost ancestor.
std::string TemplateFields::PathOf(const SceneObject& object, const SceneObject& root) {
    std::string path = object.Name();
    for (const SceneObject* o = &object; o != &root && o->Parent();) {
        o = o->Parent();
        path = o->Name() + "/" + path;
    }
    return path;
}

// Stricter than SceneObject::Find: each name must match exactly one live child. "Door/Key" first
// looks for "Door" under the root, then for "Key" under that. An empty path gives the root itself.
SceneObject* TemplateFields::Find(SceneObject& root, std::string_view path, bool* ambiguous) {
    if (ambiguous) {
        *ambiguous = false;
    }
    SceneObject* at = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        SceneObject* next = nullptr;
        for (SceneObject* child : at->Children()) {
            if (child->Name() != name || child->IsDestroyed()) {
                continue;
            }
            // All siblings are scanned even after a match, because a second one makes the path
            // ambiguous. The flag tells this null apart from a plain miss.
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

void TemplateFields::BindObject(SceneObject& owner, const Json& fields, const char* key,
                                TemplateBuilder& builder, std::function<void(SceneObject&)> bind) {
    const std::string path = TemplateBuilder::Text(fields, key, "");
    // An absent key is an error here instead of passing on the fallback path.
    Require(fields, key);
    // The path is copied, but `key` is kept as a pointer and the owner and builder as references,
    // so all three must outlive the step; a string literal suits `key`. Build runs or drops its
    // steps before it returns.
    builder.Defer([&owner, &builder, key, path, bind = std::move(bind)] {
        bind(Resolve(owner, builder, key, path));
    });
}

SceneObject& TemplateFields::Resolve(const SceneObject& owner, const TemplateBuilder& builder,
                                     const std::string& field, const std::string& path) {
    bool ambiguous = false;
    SceneObject* found = Find(builder.Root(), path, &ambiguous);
    if (!found) {
        // Thrown from a deferred step, this reaches the catch in Build, which destroys the tree.
        throw ObjectError(owner, builder,
                          "field " + Quoted(field) + " names " + Quoted(path) + ", which " +
                              (ambiguous ? "more than one object of the map answers"
                                         : "is no object of the map"));
    }
    return *found;
}

// Returns the error for the caller to throw, for a path that did find an object but one without
// the needed component.
TemplateError TemplateFields::ReferenceError(const SceneObject& owner,
                                             const TemplateBuilder& builder,
                                             const std::string& field, const SceneObject& target,
                                             const char* typeName) {
    return ObjectError(owner, builder,
                       "field " + Quoted(field) + " names " +
                           Quoted(PathOf(target, builder.Root())) + ", which has no " + typeName);
}

// Deferred steps run after BuildNode has finished, so its catch can no longer add the object's
// name; it is put in here instead.
TemplateError TemplateFields::ObjectError(const SceneObject& owner, const TemplateBuilder& builder,
                                          const std::string& message) {
    return TemplateError("object " + Quoted(PathOf(owner, builder.Root())) + ": " + message);
}

}  // namespace engine
