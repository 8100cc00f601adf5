// SceneManager: loads scenes by name from assets/Scenes/NAME.json and makes instances of
// templates. A scene load replaces every object that is not persistent; it is requested
// now and applied at the end of the frame, so the requester polls it the next frame.
//   {"objects": [ <template>, ... ]}
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class ComponentRegistry;
class ResourceStore;
class Scene;
class SceneObject;

class SceneManager {
public:
    enum class LoadStatus { Pending, Done, Failed };

    SceneManager(Scene& scene, const ResourceStore& resources, const ComponentRegistry& components)
        : scene_(scene), resources_(resources), components_(components) {}

    // Returns the load's ticket; a later request in the same frame replaces an earlier one.
    std::uint64_t LoadSceneAsync(const std::string& name);
    LoadStatus Status(std::uint64_t ticket) const;
    // Applies a requested load; the frame loop calls it after end-of-frame destruction.
    void ApplyPendingLoad();
    const std::string& ActiveSceneName() const { return activeScene_; }

    // Builds the scene right away (the first scene, tests). False with `error` when it fails.
    bool LoadSceneNow(const std::string& name, std::string* error);
    // The same for a scene's JSON text, as if read from `file`, which its faults name.
    bool LoadSceneText(const std::string& name, std::string_view text, const std::string& file,
                       std::string* error);

    // An instance of the template at `path` (a resource path) under `parent`;
    // nullptr with `error` naming the file and the object when it cannot be built.
    // A template is read once and kept for the life of the manager: pools make many copies.
    SceneObject* Instantiate(const std::string& path, SceneObject* parent,
                             std::string* error) const;
    // An instance of a template's JSON text, as if read from `file`, which its faults name.
    // The text is read afresh each time, not kept.
    SceneObject* InstantiateText(std::string_view text, const std::string& file,
                                 SceneObject* parent, std::string* error) const;

    // The folders of the templates a run builds: views, prefabs and scenes.
    static constexpr std::array<const char*, 3> kTemplateFolders = {"Views", "Prefabs", "Scenes"};

    // One broken template: the file, and the object or field with what is wrong
    // ("object \"WinPopUp\": field \"nextButton\" is missing").
    struct TemplateFault {
        std::string File;
        std::string Text;

        std::string ToString() const { return File + ": " + Text; }
    };
    struct TemplateCheck {
        int FilesChecked = 0;
        std::vector<TemplateFault> Faults;
    };
    // Scope::Required (a game's boot) checks as well every template the components require;
    // Scope::Present (an author's folder of a few templates) what the folders hold.
    enum class Scope { Present, Required };
    // Reads every template of kTemplateFolders and builds each, a scene object by object,
    // without activating it; what is read is kept, so what is built later is what was checked.
    // Run it between frames: it ends the frame's pending destruction.
    TemplateCheck CheckTemplates(Scope scope = Scope::Required) const;

    Scene& GetScene() const { return scene_; }

private:
    struct Template {
        Json data;
        std::string file;
    };

    // The template at `path`, read once; nullptr with `error` when it cannot be read.
    const Template* Cached(const std::string& path, std::string* error) const;
    // The scene's "objects" list; nullptr with `error` naming `file` when it is none.
    static const Json* ObjectsOf(const Json& scene, const std::string& file, std::string* error);
    bool LoadSceneData(const std::string& name, const Json& data, const std::string& file,
                       std::string* error);
    // The template at `path` read and built (a scene object by object); its fault, if any.
    std::optional<TemplateFault> CheckTemplate(const std::string& path, bool isScene) const;
    // A scene's objects, each built and taken away again.
    bool CheckScene(const Template& scene, std::string* error) const;

    Scene& scene_;
    const ResourceStore& resources_;
    const ComponentRegistry& components_;
    std::string activeScene_;
    std::string pendingScene_;
    std::uint64_t pendingTicket_ = 0;
    std::uint64_t nextTicket_ = 1;
    std::uint64_t lastApplied_ = 0;
    std::vector<std::uint64_t> failed_;
    // Only templates that parsed; building one may read others, and the map's nodes stay put.
    mutable std::unordered_map<std::string, Template> templates_;
};

}  // namespace engine
