// SceneManager: scene loads applied after the frame, and instances of templates by path or text.
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {
namespace {

// The result is the resource path without an extension, the same form CheckTemplates builds from a
// file's stem, so both use one key into templates_: "Level1" gives "Scenes/Level1".
std::string ScenePath(const std::string& name) {
    return "Scenes/" + name;
}

// Puts the scene's name in front of the reason already in `error`, and returns false so that a
// caller can return the call itself.
bool CannotLoad(const std::string& name, std::string* error) {
    if (error) {
        *error = "scene \"" + name + "\" cannot be loaded: " + *error;
    }
    return false;
}

}  // namespace

// A request still waiting is superseded, and its ticket goes to failed_ so that its poller gets an
// answer. Two calls in one frame return 1 and 2: ticket 1 reads Failed at once, ticket 2 stays
// Pending until ApplyPendingLoad. Ticket 0 means that nothing is pending.
std::uint64_t SceneManager::LoadSceneAsync(const std::string& name) {
    if (pendingTicket_ != 0) {
        failed_.push_back(pendingTicket_);
    }
    pendingScene_ = name;
    pendingTicket_ = nextTicket_++;
    return pendingTicket_;
}

SceneManager::LoadStatus SceneManager::Status(std::uint64_t ticket) const {
    // Failed tickets must be looked up first, because lastApplied_ also moves past them: if 1
    // failed and 2 was applied, the comparison below alone would call 1 Done.
    if (std::find(failed_.begin(), failed_.end(), ticket) != failed_.end()) {
        return LoadStatus::Failed;
    }
    return ticket != 0 && ticket <= lastApplied_ ? LoadStatus::Done : LoadStatus::Pending;
}

void SceneManager::ApplyPendingLoad() {
    if (pendingTicket_ == 0) {
        return;
    }
    // The ticket is taken before the load runs. A hook that calls LoadSceneAsync meanwhile then
    // finds none pending, so it does not fail the load in progress, and its own ticket waits for
    // the next call.
    const std::uint64_t ticket = std::exchange(pendingTicket_, 0);
    std::string error;
    if (!LoadSceneNow(pendingScene_, &error)) {
        Log::Error(error);
        failed_.push_back(ticket);
    }
    // Set for a failed load too, and only after the load, so the ticket reads Pending while the
    // scene is being built.
    lastApplied_ = ticket;
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) {
    const std::string path = ScenePath(name);
    // A checked scene is built from what was checked.
    if (const auto checked = templates_.find(path); checked != templates_.end()) {
        // The data is passed by reference out of templates_, so the entry must stay there until
        // the build is over.
        return LoadSceneData(name, checked->second.data, checked->second.file, error);
    }
    auto text = resources_.LoadText(path, error);
    if (!text) {
        return CannotLoad(name, error);
    }
    return LoadSceneText(name, *text, resources_.FileOf(path).string(), error);
}

bool SceneManager::LoadSceneText(const std::string& name, std::string_view text,
                                 const std::string& file, std::string* error) {
    auto data = ResourceStore::ParseJson(text, file, error);
    if (!data) {
        return CannotLoad(name, error);
    }
    return LoadSceneData(name, *data, file, error);
}

// The returned pointer points into `scene` and lasts only as long as that JSON does.
const Json* SceneManager::ObjectsOf(const Json& scene, const std::string& file,
                                    std::string* error) {
    const auto objects = scene.is_object() ? scene.find("objects") : scene.end();
    // The tests run in this order so that the iterator is dereferenced only once it is known to
    // point at a field.
    if (!scene.is_object() || objects == scene.end() || !objects->is_array()) {
        if (error) {
            *error = file + ": field \"objects\" is not a list";
        }
        return nullptr;
    }
    return &*objects;
}

bool SceneManager::LoadSceneData(const std::string& name, const Json& data, const std::string& file,
                                 std::string* error) {
    // Looked up before anything is destroyed, so data without an "objects" list leaves the current
    // scene as it was.
    const Json* objects = ObjectsOf(data, file, error);
    if (!objects) {
        return false;
    }
    scene_.DestroyNonPersistent();
    // DestroyNonPersistent only marks objects. The flush removes them now, before hooks of the new
    // objects can run and find them.
    scene_.FlushDestroyed();
    // Set before the build, so hooks that run during it already see the new name.
    activeScene_ = name;
    TemplateBuilder builder(scene_, components_);
    for (const Json& object : *objects) {
        // Each object is activated before the next one is built, so an OnCreate in the first
        // cannot yet find the second.
        if (!builder.Build(object, nullptr, file, error)) {
            return false;
        }
    }
    return true;
}

// Returns a pointer into templates_, good until CheckTemplate erases that path. A failed read
// stores nothing, so the next call reads the file again.
const SceneManager::Template* SceneManager::Cached(const std::string& path,
                                                   std::string* error) const {
    auto cached = templates_.find(path);
    if (cached == templates_.end()) {
        auto data = resources_.LoadJson(path, error);
        if (!data) {
            return nullptr;
        }
        cached =
            templates_.emplace(path, Template{std::move(*data), resources_.FileOf(path).string()})
                .first;
    }
    return &cached->second;
}

SceneObject* SceneManager::Instantiate(const std::string& path, SceneObject* parent,
                                       std::string* error) const {
    const Template* cached = Cached(path, error);
    if (!cached) {
        return nullptr;
    }
    // The builder is local to the call, so a factory or hook that instantiates another template in
    // the middle of a build does not disturb the outer build's root and deferred steps.
    TemplateBuilder builder(scene_, components_);
    return builder.Build(cached->data, parent, cached->file, error);
}

SceneObject* SceneManager::InstantiateText(std::string_view text, const std::string& file,
                                           SceneObject* parent, std::string* error) const {
    const auto data = ResourceStore::ParseJson(text, file, error);
    if (!data) {
        return nullptr;
    }
    TemplateBuilder builder(scene_, components_);
    // Deferred steps run inside Build, so they may still refer to the local `data`.
    return builder.Build(*data, parent, file, error);
}

// Objects are checked one at a time, each gone before the next is built, and the first fault ends
// the check: a scene reports one fault at most.
bool SceneManager::CheckScene(const Template& scene, std::string* error) const {
    const Json* objects = ObjectsOf(scene.data, scene.file, error);
    if (!objects) {
        return false;
    }
    TemplateBuilder builder(scene_, components_);
    for (const Json& object : *objects) {
        if (!builder.Check(object, scene.file, error)) {
            return false;
        }
    }
    return true;
}

std::optional<SceneManager::TemplateFault> SceneManager::CheckTemplate(const std::string& path,
                                                                       bool isScene) const {
    std::string error;
    const Template* read = Cached(path, &error);
    const bool sound =
        read &&
        (isScene ? CheckScene(*read, &error)
                 : TemplateBuilder(scene_, components_).Check(read->data, read->file, &error));
    if (sound) {
        return std::nullopt;
    }
    // Nothing broken stays to be built later.
    templates_.erase(path);
    const std::string file = resources_.FileOf(path).string();
    // Build faults begin with the file, which TemplateFault holds separately and ToString puts
    // back. For file "a.json" the first 6 + 2 characters go, and "a.json: object ..." becomes
    // "object ...".
    if (error.rfind(file + ": ", 0) == 0) {
        error.erase(0, file.size() + 2);
    }
    return TemplateFault{file, error};
}

SceneManager::TemplateCheck SceneManager::CheckTemplates(Scope scope) const {
    TemplateCheck check;
    std::vector<std::string> checked;
    // Copied into a std::string so that + joins text and == compares it, which the array's char
    // pointers would not do.
    for (const std::string folder : kTemplateFolders) {
        std::vector<std::string> paths;
        std::error_code ec;
        // With an error code a folder that cannot be opened is skipped instead of throwing.
        // Subfolders are not entered.
        for (std::filesystem::directory_iterator it(resources_.Root() / folder, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (it->path().extension() == ".json") {
                paths.push_back(folder + "/" + it->path().stem().string());
            }
        }
        // Directory order is unspecified; sorting gives the same order of checks and faults on
        // each run.
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths) {
            ++check.FilesChecked;
            checked.push_back(path);
            if (auto fault = CheckTemplate(path, folder == "Scenes")) {
                check.Faults.push_back(std::move(*fault));
            }
        }
    }
    // Required templates outside the folders are checked here, and those already seen are skipped
    // so that their faults are not listed twice. They do not count in FilesChecked.
    for (const std::string& path : components_.RequiredTemplates()) {
        if (scope == Scope::Required &&
            std::find(checked.begin(), checked.end(), path) == checked.end()) {
            if (auto fault = CheckTemplate(path, false)) {
                check.Faults.push_back(std::move(*fault));
            }
        }
    }
    return check;
}

}  // namespace engine
