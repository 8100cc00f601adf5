/*
 * Builds a snapshot of the running game, looking its objects up afresh on each call. The scene's
 * entry point leads to the map and the train handler, the bootstrapper to the state machine, and
 * the service container to the coins. The helpers answer with an empty list, zero or false when
 * what they look for is absent, so the result keeps the same keys throughout.
 */
#include "app/WebProbe.h"

#include <optional>

#include "app/Application.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Json.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlWindow.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/PathFollower.h"
#include "game/core/LevelParameters.h"
#include "game/core/ServiceContainer.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/flow/Game.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/GameplayState.h"
#include "game/flow/StateMachine.h"
#include "game/flow/WinState.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"

namespace app {
namespace {

engine::Json TrainsOf(Application& application) {
    engine::Json trains = engine::Json::array();
    engine::Scene& scene = application.GetRuntime().GetScene();
    game::EntryPoint* entry = scene.FindObjectOfType<game::EntryPoint>();
    if (!application.Window()) {
        return trains;
    }
    // The camera is worked out for the canvas size, which comes from the window, so the window has
    // to be checked before this.
    const std::optional<engine::Camera> camera =
        engine::WorldRenderer::CameraOf(scene, application.Window()->CanvasSize());
    if (!entry || !entry->Map() || !entry->GetTrainHandler() || !camera) {
        return trains;
    }
    const game::TrainHandler& handler = *entry->GetTrainHandler();
    const std::vector<engine::SplinePath*>& trails = entry->Map()->StartTrails;
    for (std::size_t trail = 0; trail < trails.size(); ++trail) {
        // Null here means a trail without a list of trains; the inner loop's condition then skips
        // it, and the other trails are still reported.
        const std::deque<game::TrainEngine*>* spawned = handler.SpawnedTrains(trails[trail]);
        for (std::size_t index = 0; spawned && index < spawned->size(); ++index) {
            const game::TrainEngine& train = *spawned->at(index);
            // The camera gives canvas coordinates, which differ from the window's, so a second
            // mapping is needed before the point can be touched on the page.
            const engine::Vec2 canvas = camera->WorldToScreen(train.GetTransform().Position());
            const engine::Vec2 page = application.Window()->CanvasToWindow(canvas);
            // Trail and index both count from 0. A train already following its path is never
            // tappable, even if it can be interacted with.
            trains.push_back(
                {{"trail", trail},
                 {"index", index},
                 {"x", page.x},
                 {"y", page.y},
                 {"moving", train.Follower()->Follow()},
                 {"tappable", train.CanBeInteracted() && !train.Follower()->Follow()}});
        }
    }
    return trains;
}

// The trains of the level in play, or only those moving now.
int TrainsOnTracks(Application& application, bool movingOnly) {
    game::EntryPoint* entry =
        application.GetRuntime().GetScene().FindObjectOfType<game::EntryPoint>();
    if (!entry || !entry->GetTrainHandler()) {
        return 0;
    }
    int count = 0;
    for (const game::TrainEngine* train : entry->GetTrainHandler()->ActiveEngines()) {
        // The conditional binds last: the whole "or" picks 1 or 0. With 5 active trains of which 2
        // follow their paths, the count is 5, or 2 when movingOnly is set.
        count += !movingOnly || train->Follower()->Follow() ? 1 : 0;
    }
    return count;
}

// Compares addresses: true only while the active state is the very object the machine returns for
// TState.
template <class TState>
bool InState() {
    game::GameBootstrapper* bootstrapper = game::GameBootstrapper::Instance();
    if (!bootstrapper) {
        return false;
    }
    game::StateMachine& machine = bootstrapper->GetGame().GetStateMachine();
    return machine.ActiveState() == &machine.GetState<TState>();
}

// As `railbox play` waits for it, so taps counted from here land on the same frames.
bool LevelBuilt(Application& application) {
    game::EntryPoint* entry =
        application.GetRuntime().GetScene().FindObjectOfType<game::EntryPoint>();
    return InState<game::GameplayState>() && entry && entry->Map() && entry->GetTrainHandler();
}

}  // namespace

std::string WebProbe::Read(Application& application) {
    // The service can be absent, in which case the coins read as 0.
    auto* currency = game::ServiceContainer::Container().Get<game::ICurrencyService>();
    engine::Json probe = {
        {"time", application.GetRuntime().Time().time},
        {"storedLevel", game::LevelParameters::LevelNumber()},
        {"levelBuilt", LevelBuilt(application)},
        {"won", InState<game::WinState>()},
        {"coins", currency ? currency->Get(game::CurrencyType::hard_curr).CurrencyCount() : 0},
        {"trains", TrainsOf(application)},
        {"trainsOnTracks", TrainsOnTracks(application, false)},
        {"trainsMoving", TrainsOnTracks(application, true)},
        {"analyticsWaiting", engine::Platform::Preferences().Outbox().Count()},
    };
    return probe.dump();
}

}  // namespace app
