// ComponentRegistry: how a template names a component type and builds it from its fields.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class SceneObject;
class TemplateBuilder;

class ComponentRegistry {
public:
    // Adds the component described by `fields` to the object. Throws TemplateError on bad fields.
    using Factory = std::function<void(SceneObject&, const Json& fields, TemplateBuilder&)>;

    void Register(std::string typeName, Factory factory);
    const Factory* Find(std::string_view typeName) const;

    // A template (a resource path) that a run makes by name and that must therefore be there,
    // whole, from the boot on: the template check refuses a run without it.
    void RequireTemplate(std::string path);
    const std::vector<std::string>& RequiredTemplates() const { return required_; }

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::vector<std::string> required_;
};

}  // namespace engine
