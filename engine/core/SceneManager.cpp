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

}  // namespace

std::uint64_t SceneManager::LoadSceneAsync(const std::string& name) {
    if (pendingTicket_ != 0) {
        failed_.push_back(pendingTicket_);
    }
    pendingScene_ = name;
    pendingTicket_ = nextTicket_++;
    return pendingTicket_;
}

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
    const std::uint64_t ticket = std::exchange(pendingTicket_, 0);
    std::string error;
    if (!LoadSceneNow(pendingScene_, &error)) {
        Log::Error(error);
        failed_.push_back(ticket);
    }
    lastApplied_ = ticket;
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) {
    auto data = resources_.LoadJson(ScenePath(name), error);
    if (!data) {
        if (error) {
            *error = "scene \"" + name + "\" cannot be loaded: " + *error;
        }
        return false;
    }
    auto objects = data->find("objects");
    if (!data->is_object() || objects == data->end() || !objects->is_array()) {
        if (error) {
            *error =
                resources_.FileOf(ScenePath(name)).string() + ": field \"objects\" is not a list";
        }
        return false;
    }
    scene_.DestroyNonPersistent();
    scene_.FlushDestroyed();
    activeScene_ = name;
    TemplateBuilder builder(scene_, components_);
    const std::string file = resources_.FileOf(ScenePath(name)).string();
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
    if (cached == templates_.end()) {
        auto data = resources_.LoadJson(path, error);
        if (!data) {
            return nullptr;
        }
        cached =
            templates_.emplace(path, Template{std::move(*data), resources_.FileOf(path).string()})
                .first;
    }
    TemplateBuilder builder(scene_, components_);
    return builder.Build(cached->second.data, parent, cached->second.file, error);
}

}  // namespace engine
