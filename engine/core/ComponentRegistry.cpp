/*
 * Keeps a factory for each component type name and an ordered list of required template paths;
 * registering a name again replaces its factory, and Find gives nullptr for an unknown name.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    factories_[std::move(typeName)] = std::move(factory);
}

void ComponentRegistry::RequireTemplate(std::string path) {
    required_.push_back(std::move(path));
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace engine
