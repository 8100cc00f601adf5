// LocalMediation: the load dice, the show and the overlay's two endings turned into the events a
// mediation SDK raises.
#include "engine/ads/LocalMediation.h"

#include <sstream>
#include <string>
#include <utility>

#include "engine/ads/MediationDebuggerOverlay.h"
#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The host is kept as a handle and looked up again at each use, so its destruction is noticed. The
// dice start from the seed, so the same seed and the same order of calls give the same outcomes.
LocalMediation::LocalMediation(LocalMediationSettings settings, SceneObject& host)
    : settings_(settings), host_(host.Handle()), dice_(settings.Seed) {}

LocalMediation::~LocalMediation() {
    // The routines are coroutines of this object: one that resumed after its destruction would
    // touch freed members.
    StopRoutine(initialization_);
    for (auto& [id, unit] : units_) {
        StopRoutine(unit.load);
    }
    if (RewardedVideoOverlay* overlay = Overlay()) {
        // The overlay outlives this object in the scene until the end of the frame.
        overlay->OnPlayedToEnd = nullptr;
        overlay->OnClosed = nullptr;
        overlay->OnClicked = nullptr;
        overlay->GetScene().Destroy(overlay->Object());
    }
}

// Does nothing for an empty handle or when the host is gone, so callers need not check either.
void LocalMediation::StopRoutine(RoutineHandle handle) {
    if (SceneObject* host = host_.Get(); host && handle) {
        host->GetScene().Routines().Stop(handle);
    }
}

void LocalMediation::Initialize() {
    // The flag covers a finished start, the handle one still waiting for its frame; in both cases
    // a repeated call raises no second event.
    if (initialized_ || initialization_) {
        return;
    }
    if (sdkKey_.empty()) {
        Log::Warning("Local mediation: initialized without an SDK key");
    }
    if (SceneObject* host = host_.Get()) {
        initialization_ = host->GetScene().Routines().Start(*host, FinishInitialization());
    }
    // The handle is empty when there is no host or the routine did not start. The start is still
    // reported, inside this call, so listeners are not left waiting.
    if (!initialization_) {
        Log::Error("Local mediation: no active host to run on; ads cannot load");
        initialized_ = true;
        OnInitialized.Invoke();
    }
}

Routine LocalMediation::FinishInitialization() {
    // An SDK reports its start later, never inside the call that asked for it.
    co_await NextFrame{};
    // The handle is cleared so the destructor does not stop a routine that has finished. The flag
    // is set before the event, so a listener that calls Initialize again is turned away.
    initialization_ = {};
    initialized_ = true;
    OnInitialized.Invoke();
}

// A unit never loaded counts as Empty, and asking about it adds no entry to the map.
LocalMediation::VideoState LocalMediation::StateOf(const std::string& adUnitId) const {
    const auto found = units_.find(adUnitId);
    return found == units_.end() ? VideoState::Empty : found->second.state;
}

bool LocalMediation::IsRewardedReady(const std::string& adUnitId) const {
    return StateOf(adUnitId) == VideoState::Ready;
}

void LocalMediation::LoadRewarded(const std::string& adUnitId) {
    if (adUnitId.empty()) {
        FailLoad(adUnitId, AdError::kLoadFailed, "no ad unit id given");
        return;
    }
    // The first load of a unit creates its entry, which starts without a video.
    Unit& unit = units_[adUnitId];
    if (unit.state != VideoState::Empty) {
        // A unit holds one video: loading, ready or on screen, a second load changes nothing.
        return;
    }
    SceneObject* host = host_.Get();
    if (host) {
        unit.state = VideoState::Loading;
        unit.load = host->GetScene().Routines().Start(*host, FinishLoad(adUnitId));
    }
    // Reached with an empty handle if the host is gone or the routine did not start. The state
    // goes back to Empty first; left at Loading, the unit would ignore every later load.
    if (!unit.load) {
        unit.state = VideoState::Empty;
        FailLoad(adUnitId, AdError::kLoadFailed, "no active host to load on");
    }
}

// The id is taken by value because the coroutine outlives the call: a reference could dangle after
// the wait.
Routine LocalMediation::FinishLoad(std::string adUnitId) {
    co_await WaitSeconds{settings_.LoadDelay, TimeKind::Unscaled};
    Unit& unit = units_[adUnitId];
    unit.load = {};
    // Set before any event goes out, so a listener told of a failure can ask for a new load at
    // once.
    unit.state = VideoState::Empty;
    // Both dice are rolled on every load, so one setting never shifts the other's outcomes.
    const bool failed = Hits(settings_.LoadFailureRate);
    // Failure outranks fill. With a failure rate of 0.1 and a fill rate of 0.8, rolls of 0.05 and
    // 0.3 fail the load, 0.5 and 0.9 give no fill, and 0.5 and 0.3 make the video ready.
    const bool filled = Hits(settings_.FillRate);
    if (failed) {
        FailLoad(adUnitId, AdError::kLoadFailed, "the load failed");
    } else if (!filled) {
        FailLoad(adUnitId, AdError::kNoFill, "no fill");
    } else {
        unit.state = VideoState::Ready;
        OnRewardedLoaded.Invoke(Info(adUnitId));
    }
}

// The roll starts at 0 and the comparison is strict, so a rate of 0 never hits; 0.25 hits about
// one roll in four. Each call moves the shared dice on, so adding or dropping a call changes all
// later outcomes.
bool LocalMediation::Hits(float rate) {
    std::uniform_real_distribution<float> roll(0.0f, 1.0f);
    return roll(dice_) < rate;
}

void LocalMediation::FailLoad(const std::string& adUnitId, int code, const std::string& message) {
    OnRewardedLoadFailed.Invoke(adUnitId, AdError{code, message});
}

void LocalMediation::FailShow(const std::string& adUnitId, const std::string& placement, int code,
                              const std::string& message) {
    OnRewardedDisplayFailed.Invoke(AdError{code, message}, Info(adUnitId, placement));
}

void LocalMediation::ShowRewarded(const std::string& adUnitId, const std::string& placement) {
    // A unit that is empty, loading or already showing is refused here with its state untouched.
    if (StateOf(adUnitId) != VideoState::Ready) {
        FailShow(adUnitId, placement, AdError::kNotReady, "no video is ready");
        return;
    }
    // Units load independently, so a second one can be ready while the first plays. It is refused
    // but stays ready for a later show.
    if (!showingUnit_.empty()) {
        FailShow(adUnitId, placement, AdError::kDisplayFailed, "another video is on screen");
        return;
    }
    Unit& unit = units_[adUnitId];
    // A failed show uses the video up, as an SDK's does.
    unit.state = VideoState::Empty;
    if (Hits(settings_.ShowFailureRate)) {
        FailShow(adUnitId, placement, AdError::kDisplayFailed, "the video failed to display");
        return;
    }
    // A missing overlay costs the video too, since the state was emptied above.
    RewardedVideoOverlay* overlay = PrepareOverlay();
    if (!overlay) {
        FailShow(adUnitId, placement, AdError::kDisplayFailed, "the overlay cannot be built");
        return;
    }
    // State, unit and placement are set before Play, because the overlay's callbacks read them to
    // describe the video.
    unit.state = VideoState::Showing;
    showingUnit_ = adUnitId;
    showingPlacement_ = placement;
    // The callbacks hold this object's address, which is why the destructor clears them.
    overlay->OnPlayedToEnd = [this] { PlayedToEnd(); };
    overlay->OnClosed = [this] { Closed(); };
    overlay->OnClicked = [this] {
        OnRewardedClicked.Invoke(Info(showingUnit_, showingPlacement_));
    };
    overlay->Play(settings_.VideoLength);
    // Built from the arguments and shared by both events, so it does not change if a listener
    // alters the show's state.
    const AdInfo info = Info(adUnitId, placement);
    OnRewardedDisplayed.Invoke(info);
    OnRewardedRevenuePaid.Invoke(info);
}

// Null when the overlay was never built or has been destroyed since, which makes the next show
// build a new one.
RewardedVideoOverlay* LocalMediation::Overlay() const {
    SceneObject* object = overlay_.Get();
    return object ? object->GetComponent<RewardedVideoOverlay>() : nullptr;
}

// The overlay is built under the host on the first show and reused by later ones. Each way to fail
// logs its reason and returns null, which ShowRewarded turns into a failed display.
RewardedVideoOverlay* LocalMediation::PrepareOverlay() {
    if (RewardedVideoOverlay* overlay = Overlay()) {
        return overlay;
    }
    SceneObject* host = host_.Get();
    if (!host) {
        Log::Error("Local mediation: the overlay's host is gone");
        return nullptr;
    }
    std::string error;
    SceneObject* object = Platform::Scenes().Instantiate(kOverlayTemplate, host, &error);
    if (!object) {
        Log::Error("Local mediation: " + error);
        return nullptr;
    }
    if (!object->GetComponent<RewardedVideoOverlay>()) {
        Log::Error(std::string("Local mediation: ") + kOverlayTemplate +
                   " holds no RewardedVideoOverlay");
        // An object without the component is removed at once, and its handle is never stored, so
        // the next show tries the template afresh.
        object->GetScene().Destroy(*object);
        return nullptr;
    }
    overlay_ = object->Handle();
    return Overlay();
}

void LocalMediation::ShowMediationDebugger() {
    if (MediationDebuggerOverlay* debugger = PrepareDebugger()) {
        debugger->Show(DebuggerLines());
    }
}

MediationDebuggerOverlay* LocalMediation::PrepareDebugger() {
    // A debugger that still exists is reused; once it is destroyed the handle gives null and a new
    // one is built below.
    if (SceneObject* built = debugger_.Get()) {
        return built->GetComponent<MediationDebuggerOverlay>();
    }
    SceneObject* host = host_.Get();
    if (!host) {
        Log::Error("Local mediation: the debugger's host is gone");
        return nullptr;
    }
    std::string error;
    SceneObject* object = Platform::Scenes().Instantiate(kDebuggerTemplate, host, &error);
    if (!object) {
        Log::Error("Local mediation: " + error);
        return nullptr;
    }
    auto* debugger = object->GetComponent<MediationDebuggerOverlay>();
    if (!debugger) {
        Log::Error(std::string("Local mediation: ") + kDebuggerTemplate +
                   " holds no MediationDebuggerOverlay");
        object->GetScene().Destroy(*object);
        return nullptr;
    }
    debugger_ = object->Handle();
    return debugger;
}

std::vector<std::string> LocalMediation::DebuggerLines() const {
    // A stream drops trailing zeros: 0.5 prints as 0.5, where std::to_string would give 0.500000.
    const auto number = [](float value) {
        std::ostringstream text;
        text << value;
        return text.str();
    };
    // The SDK key, the unit ids and the user id are the player's secrets: never shown.
    std::vector<std::string> lines{
        std::string("Network: ") + kNetworkName,
        std::string("Initialized: ") + (initialized_ ? "yes" : "no"),
        std::string("Creative debugger: ") + (creativeDebugger_ ? "on" : "off"),
        "Load delay: " + number(settings_.LoadDelay) + " s",
        "Fill rate: " + number(settings_.FillRate),
        "Load failure rate: " + number(settings_.LoadFailureRate),
        "Show failure rate: " + number(settings_.ShowFailureRate),
        "Video length: " + number(settings_.VideoLength) + " s",
        "Seed: " + std::to_string(settings_.Seed),
    };
    // Indexed by the numeric value of VideoState, so the names must follow the order of its
    // enumerators.
    static constexpr const char* kStates[] = {"empty", "loading", "ready", "showing"};
    int unit = 0;
    for (const auto& [id, state] : units_) {
        // Units are numbered from 1 in the map's order, which stands in for the id.
        lines.push_back("Rewarded unit " + std::to_string(++unit) + ": " +
                        kStates[static_cast<int>(state.state)]);
    }
    return lines;
}

// Only the reward is raised here: the unit stays Showing until Closed runs, so the reward event
// must come while the unit and placement are still set.
void LocalMediation::PlayedToEnd() {
    OnRewardedReceivedReward.Invoke(AdReward{kRewardLabel, kRewardAmount},
                                    Info(showingUnit_, showingPlacement_));
}

void LocalMediation::Closed() {
    // The info is copied first, since the names it is made from are cleared below.
    const AdInfo info = Info(showingUnit_, showingPlacement_);
    units_[showingUnit_].state = VideoState::Empty;
    showingUnit_.clear();
    showingPlacement_.clear();
    // Raised last, with the unit Empty and nothing on screen, so a listener can load this unit
    // again or show another from inside the event.
    OnRewardedHidden.Invoke(info);
}

// Every event reports the local network's name and a revenue of 0, including the revenue event of
// a shown video.
AdInfo LocalMediation::Info(const std::string& adUnitId, const std::string& placement) const {
    return AdInfo{adUnitId, placement, kNetworkName, 0.0};
}

}  // namespace engine
