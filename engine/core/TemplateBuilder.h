// TemplateBuilder: makes scene objects from a JSON template (views, scenes, prefabs, maps).
//   {"name": "Bar", "active": true, "position": [x, y, z], "rotation": deg, "scale": [x, y, z],
//    "layer": 3, "components": [{"type": "Image", ...}], "children": [ ... ]}
// A failed build leaves nothing behind and names the template and the object; fields are read
// with a FieldReader, which names the field.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class ComponentRegistry;
class FieldReader;
class Scene;
class SceneObject;

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TemplateBuilder {
public:
    TemplateBuilder(Scene& scene, const ComponentRegistry& registry)
        : scene_(scene), registry_(registry) {}

    // Builds the tree under `parent`; returns nullptr with `error` set when the template is bad.
    SceneObject* Build(const Json& node, SceneObject* parent, const std::string& templateName,
                       std::string* error);
    // Builds the tree and takes it away again without ever activating it, so no component's
    // hooks run: true when the template would build, else false with `error` as Build gives it.
    bool Check(const Json& node, const std::string& templateName, std::string* error);

    // For factories: work that must wait until the whole tree exists (references by path).
    void Defer(std::function<void()> step) { deferred_.push_back(std::move(step)); }
    // The root of the tree being built, for resolving references by path.
    SceneObject& Root() const { return *root_; }
    // An object of the tree by '/' path from the root ("" is the root); throws when missing.
    SceneObject& Resolve(const std::string& path) const;

private:
    SceneObject* BuildTree(const Json& node, SceneObject* parent, const std::string& templateName,
                           bool activate, std::string* error);
    SceneObject& BuildNode(const Json& node, SceneObject* parent, const std::string& path,
                           int depth);
    // Entry `index` of the node's "components", made by the factory its "type" names.
    void AddComponent(SceneObject& object, const Json& component, std::size_t index,
                      const FieldReader& node);

    Scene& scene_;
    const ComponentRegistry& registry_;
    SceneObject* root_ = nullptr;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace engine
