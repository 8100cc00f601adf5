#include "engine/core/TemplateBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject* TemplateBuilder::Build(const Json& node, SceneObject* parent,
                                    const std::string& templateName, std::string* error) {
    deferred_.clear();
    root_ = nullptr;
    try {
        if (!node.is_object()) {
            throw TemplateError("the template is not a JSON object");
        }
        const bool active = Flag(node, "active", true);
        BuildNode(node, parent, Text(node, "name", templateName), true);
        for (auto& step : deferred_) {
            step();
        }
        deferred_.clear();
        root_->SetActive(active);
        return root_;
    } catch (const std::exception& e) {
        if (root_) {
            scene_.Destroy(*root_);
            root_ = nullptr;
        }
        deferred_.clear();
        if (error) {
            *error = templateName + ": " + e.what();
        }
        return nullptr;
    }
}

SceneObject& TemplateBuilder::BuildNode(const Json& node, SceneObject* parent,
                                        const std::string& path, bool isRoot) {
    if (!node.is_object()) {
        throw TemplateError("object \"" + path + "\" is not a JSON object");
    }
    SceneObject* object = nullptr;
    try {
        object = &scene_.CreateObject(Text(node, "name", "Object"), parent);
        if (isRoot) {
            // Built inactive so no hook runs on a half-made tree; Build activates it when done.
            root_ = object;
            object->SetActive(false);
        } else {
            object->SetActive(Flag(node, "active", true));
        }
        Transform& t = object->GetTransform();
        t.SetLocalPosition(Vector(node, "position", {}));
        t.SetLocalRotation(Number(node, "rotation", 0));
        t.SetLocalScale(Vector(node, "scale", Vec3::One()));
        object->SetLayer(static_cast<int>(Number(node, "layer", 0)));
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                throw TemplateError("\"components\" is not a list");
            }
            for (const Json& fields : *it) {
                const std::string type = Text(fields, "type", "");
                const ComponentRegistry::Factory* factory = registry_.Find(type);
                if (!factory) {
                    throw TemplateError("unknown component \"" + type + "\"");
                }
                (*factory)(*object, fields, *this);
            }
        }
    } catch (const TemplateError& e) {
        throw TemplateError("object \"" + path + "\": " + e.what());
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            throw TemplateError("object \"" + path + "\": \"children\" is not a list");
        }
        for (const Json& child : *it) {
            const std::string name =
                child.is_object() && child.contains("name") && child["name"].is_string()
                    ? child["name"].get<std::string>()
                    : "Object";
            BuildNode(child, object, path + "/" + name, false);
        }
    }
    return *object;
}

SceneObject& TemplateBuilder::Resolve(const std::string& path) const {
    if (path.empty()) {
        return *root_;
    }
    SceneObject* found = root_->Find(path);
    if (!found) {
        throw TemplateError("no object at \"" + path + "\"");
    }
    return *found;
}

float TemplateBuilder::Number(const Json& fields, const char* key, float fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw TemplateError(std::string("field \"") + key + "\" is not a number");
    }
    return it->get<float>();
}

bool TemplateBuilder::Flag(const Json& fields, const char* key, bool fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        throw TemplateError(std::string("field \"") + key + "\" is not true or false");
    }
    return it->get<bool>();
}

std::string TemplateBuilder::Text(const Json& fields, const char* key,
                                  const std::string& fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        throw TemplateError(std::string("field \"") + key + "\" is not a string");
    }
    return it->get<std::string>();
}

Vec3 TemplateBuilder::Vector(const Json& fields, const char* key, Vec3 fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (!it->is_array() || it->size() < 2 || it->size() > 3) {
        throw TemplateError(std::string("field \"") + key + "\" is not a list of 2 or 3 numbers");
    }
    for (const Json& v : *it) {
        if (!v.is_number()) {
            throw TemplateError(std::string("field \"") + key +
                                "\" holds a value that is not a number");
        }
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(),
            it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
}

}  // namespace engine
