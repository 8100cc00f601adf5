// LocalMediation: our own ad mediation. It "loads" a rewarded video after a delay, fills or
// fails at the configured rates (seeded dice, so a test knows every outcome) and plays the video
// as a full-screen overlay built from the view template "Views/RewardedVideoOverlay" under its
// host object. The reward is reported when the countdown reaches its end and the hidden event
// when the player closes the overlay, so a reward always comes before its hidden event. Loads run
// as routines on the host on unscaled time: an SDK does not stop loading when the game pauses.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdMediation.h"
#include "engine/ads/LocalMediationSettings.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class MediationDebuggerOverlay;
class RewardedVideoOverlay;
class SceneObject;

class LocalMediation final : public AdMediation {
public:
    static constexpr const char* kOverlayTemplate = "Views/RewardedVideoOverlay";
    static constexpr const char* kDebuggerTemplate = "Views/MediationDebugger";
    static constexpr const char* kNetworkName = "Local";
    static constexpr const char* kRewardLabel = "reward";
    static constexpr int kRewardAmount = 1;

    // The host carries the load routines and the overlay; it should live, active, for the whole
    // run (the UI root under the bootstrapper). The mediation must go before the host's scene.
    LocalMediation(LocalMediationSettings settings, SceneObject& host);
    ~LocalMediation() override;

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void Initialize() override;
    void SetCreativeDebuggerEnabled(bool enabled) override { creativeDebugger_ = enabled; }
    // An overlay of the settings and of each ad unit's state, built from kDebuggerTemplate on
    // first use and kept, hidden, once closed.
    void ShowMediationDebugger() override;

    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId, const std::string& placement) override;

    const LocalMediationSettings& Settings() const { return settings_; }
    bool IsInitialized() const { return initialized_; }
    bool CreativeDebuggerEnabled() const { return creativeDebugger_; }
    const std::string& UserId() const { return userId_; }
    // The overlay once a video has been shown (it is kept, hidden, between videos), or nullptr.
    RewardedVideoOverlay* Overlay() const;

private:
    enum class VideoState { Empty, Loading, Ready, Showing };
    struct Unit {
        VideoState state = VideoState::Empty;
        RoutineHandle load;
    };

    Routine FinishInitialization();
    Routine FinishLoad(std::string adUnitId);
    // A roll of the dice below `rate`; a rate of 0 never hits, 1 always.
    bool Hits(float rate);
    void FailLoad(const std::string& adUnitId, int code, const std::string& message);
    void FailShow(const std::string& adUnitId, const std::string& placement, int code,
                  const std::string& message);
    // Builds the overlay on first use; nullptr after logging why it cannot be built.
    RewardedVideoOverlay* PrepareOverlay();
    MediationDebuggerOverlay* PrepareDebugger();
    // What the debugger shows, a line each.
    std::vector<std::string> DebuggerLines() const;
    void PlayedToEnd();
    void Closed();
    AdInfo Info(const std::string& adUnitId, const std::string& placement = {}) const;
    VideoState StateOf(const std::string& adUnitId) const;
    void StopRoutine(RoutineHandle handle);

    LocalMediationSettings settings_;
    ObjectHandle host_;
    std::mt19937 dice_;
    std::string sdkKey_;
    std::string userId_;
    bool initialized_ = false;
    bool creativeDebugger_ = false;
    RoutineHandle initialization_;
    std::map<std::string, Unit> units_;
    ObjectHandle overlay_;
    ObjectHandle debugger_;
    // The unit and placement of the video on screen.
    std::string showingUnit_;
    std::string showingPlacement_;
};

}  // namespace engine
