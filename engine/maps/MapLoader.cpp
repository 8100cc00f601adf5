// MapLoader: map names to files, and the build through the template builder.
#include "engine/maps/MapLoader.h"

#include <algorithm>

#include "engine/core/ResourceStore.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {
namespace {

// Map names come from level configurations, so they may only name a file in the maps folder.
bool IsMapName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace

std::string MapLoader::ResourcePath(std::string_view name) {
    return std::string(kFolder) + std::string(name);
}

SceneObject* MapLoader::Load(std::string_view name, SceneObject* parent, std::string* error) const {
    if (!IsMapName(name)) {
        if (error) {
            *error = "map name \"" + std::string(name) +
                     "\" is not a name of letters, digits, '_' and '-'";
        }
        return nullptr;
    }
    const std::string path = ResourcePath(name);
    auto data = resources_.LoadJson(path, error);
    if (!data) {
        return nullptr;
    }
    TemplateBuilder builder(scene_, components_);
    return builder.Build(*data, parent, resources_.FileOf(path).string(), error);
}

}  // namespace engine
