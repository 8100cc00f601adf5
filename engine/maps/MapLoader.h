// MapLoader: builds a level's map from its template, assets/Levels/Maps/NAME.json (the format is
// docs/map-format.md), under a parent object, or refuses the whole map with one message.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class ComponentRegistry;
class ResourceStore;
class Scene;
class SceneObject;

class MapLoader {
public:
    static constexpr std::string_view kFolder = "Levels/Maps/";

    // The registry carries the map components (RegisterMapComponents) and the game's own.
    // All three must outlive the loader.
    MapLoader(Scene& scene, const ResourceStore& resources, const ComponentRegistry& components)
        : scene_(scene), resources_(resources), components_(components) {}

    // The resource path of a map: "Levels/Maps/" + name.
    static std::string ResourcePath(std::string_view name);

    // The map's root object under `parent` (nullptr for a root of the scene). When the name, the
    // file or anything in it is wrong it returns nullptr and `error` names the map file, the
    // object and the field. A refused map never became active, so none of its components ran a
    // hook or joined a physics world; what was built is destroyed and leaves the scene at the
    // end of the frame.
    SceneObject* Load(std::string_view name, SceneObject* parent, std::string* error) const;
    // The same built from the map's text, with messages naming `file` where Load names the
    // map's file; the text is read afresh on every call.
    SceneObject* LoadText(std::string_view text, const std::string& file, SceneObject* parent,
                          std::string* error) const;

private:
    Scene& scene_;
    const ResourceStore& resources_;
    const ComponentRegistry& components_;
};

}  // namespace engine
