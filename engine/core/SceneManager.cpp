// SceneManager: scene loads applied after the frame, and instances of templates by path or text.
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {
namespace {

std::string ScenePath(const std::string& name) {
    return "Scenes/" + name;
}

// Both callers pass the `error` that a failed read or parse has just filled; the scene name goes
// in front, and the false result lets them return this call directly.
bool CannotLoad(const std::string& name, std::string* error) {
    if (error) {
        *error = "scene \"" + name + "\" cannot be loaded: " + *error;
    }
    return false;
}

}  // namespace

// Only one request is held. If tickets 1 and 2 are issued before the next ApplyPendingLoad, 1
// moves to failed_, so its requester sees Failed instead of waiting for a scene that will not
// load.
std::uint64_t SceneManager::LoadSceneAsync(const std::string& name) {
    if (pendingTicket_ != 0) {
        failed_.push_back(pendingTicket_);
    }
    pendingScene_ = name;
    pendingTicket_ = nextTicket_++;
    return pendingTicket_;
}

// The failed list is searched first because a failed ticket can also be at or below lastApplied_:
// after ticket 2 replaces 1 and loads, 1 <= 2 would otherwise read as Done. Ticket 0 is never
// issued and stays Pending.
SceneManager::LoadStatus SceneManager::Status(std::uint64_t ticket) const {
    if (std::find(failed_.begin(), failed_.end(), ticket) != failed_.end()) {
        return LoadStatus::Failed;
    }
    return ticket != 0 && ticket <= lastApplied_ ? LoadStatus::Done : LoadStatus::Pending;
}

void SceneManager::ApplyPendingLoad() {
    if (pendingTicket_ == 0) {
        return;
    }
    // The ticket is cleared before loading, so a request made by a hook during the load gets its
    // own ticket and does not mark this one as replaced.
    const std::uint64_t ticket = std::exchange(pendingTicket_, 0);
    std::string error;
    if (!LoadSceneNow(pendingScene_, &error)) {
        Log::Error(error);
        failed_.push_back(ticket);
    }
    lastApplied_ = ticket;
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) {
    const std::string path = ScenePath(name);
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
    // The text and its list are checked before anything is destroyed, so a fault up to here leaves
    // the current scene in place.
    auto objects = data->find("objects");
    if (!data->is_object() || objects == data->end() || !objects->is_array()) {
        if (error) {
            *error = file + ": field \"objects\" is not a list";
        }
        return false;
    }
    scene_.DestroyNonPersistent();
    // DestroyNonPersistent only marks the objects. Flushing now removes them before the new ones
    // are built, so the new scene's hooks do not find the old objects.
    scene_.FlushDestroyed();
    activeScene_ = name;
    TemplateBuilder builder(scene_, components_);
    for (const Json& object : *objects) {
        if (!builder.Build(object, nullptr, file, error)) {
            return false;
        }
    }
    return true;
}

SceneObject* SceneManager::Instantiate(const std::string& path, SceneObject* parent,
                                       std::string* error) const {
    auto cached = templates_.find(path);
    // A failed read adds no entry, so the next call for the same path tries the file again.
    if (cached == templates_.end()) {
        auto data = resources_.LoadJson(path, error);
        if (!data) {
            return nullptr;
        }
        cached =
            templates_.emplace(path, Template{std::move(*data), resources_.FileOf(path).string()})
                .first;
    }
    // A local builder gives each instance its own root and deferred steps, so a component that
    // instantiates another template does not disturb the outer build.
    TemplateBuilder builder(scene_, components_);
    return builder.Build(cached->second.data, parent, cached->second.file, error);
}

SceneObject* SceneManager::InstantiateText(std::string_view text, const std::string& file,
                                           SceneObject* parent, std::string* error) const {
    const auto data = ResourceStore::ParseJson(text, file, error);
    if (!data) {
        return nullptr;
    }
    TemplateBuilder builder(scene_, components_);
    return builder.Build(*data, parent, file, error);
}

}  // namespace engine
