// MapLoader: map names to files, and the build through the template builder.
#include "engine/maps/MapLoader.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneManager.h"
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
    // A map is built as any template is; the manager is made only to lend its Instantiate.
    return SceneManager(scene_, resources_, components_)
        .Instantiate(ResourcePath(name), parent, error);
}

SceneObject* MapLoader::LoadText(std::string_view text, const std::string& file,
                                 SceneObject* parent, std::string* error) const {
    const std::optional<Json> json = JsonText::Parse(text, file, error);
    if (!json) {
        return nullptr;
    }
    return TemplateBuilder(scene_, components_).Build(*json, parent, file, error);
}

}  // namespace engine
