// MediationWorld: a runtime over the real assets with the UI and overlay components, a UI root
// and a local mediation on it, stepped on the virtual clock, recording every event it raises.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/LocalMediation.h"
#include "engine/ads/RegisterAdsComponents.h"
#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/TextLabel.h"
#include "tools/harness/VirtualClock.h"

namespace engine {

// Runs a LocalMediation inside a whole Runtime and turns each event it raises into a short string,
// so that a test can compare an entire sequence at once. A test calls the mediation directly,
// moves time with Run or Load, and reaches the overlay's buttons through real pointer events. The
// members depend on their order: the runtime refers to the three objects above it, and the UI root
// belongs to the runtime's scene.
struct MediationWorld {
    static constexpr const char* kUnit = "unit-rewarded";

    ResourceStore resources{RAILBOX_ASSETS_DIR};
    MemoryPreferenceStore preferences;
    BasicDevice device{"test"};
    Runtime runtime{resources, preferences, device};
    SceneObject& uiRoot = runtime.GetScene().CreateObject("UIRoot");
    std::unique_ptr<LocalMediation> mediation;
    // "Loaded", "LoadFailed 204", "Displayed placement", "Reward", "Hidden", ...
    std::vector<std::string> events;

    explicit MediationWorld(LocalMediationSettings settings) {
        // Both sets of components are registered before the mediation exists, since the overlay it
        // shows later is made of them.
        RegisterUiComponents(runtime.Components());
        RegisterAdsComponents(runtime.Components());
        mediation = std::make_unique<LocalMediation>(settings, uiRoot);
        Record();
    }
    // `events` is declared after `mediation` and would be destroyed first; resetting here ends the
    // mediation while the list its listeners write to still exists.
    ~MediationWorld() { mediation.reset(); }

    void Run(float seconds) {
        game::VirtualClock::Run([this] { runtime.Step(); }, seconds);
    }
    void Load() {
        mediation->LoadRewarded(kUnit);
        // Two frames beyond the delay, so that even a delay of 0 gets frames to finish in. The
        // load may have failed by then; check the events.
        Run(mediation->Settings().LoadDelay + 2 * FrameTime::kFixedStep);
    }
    // Valid only after a video was shown: before that the mediation's overlay is null.
    RewardedVideoOverlay& Overlay() const { return *mediation->Overlay(); }
    // A tap through the UI's pointer dispatch at the middle of the overlay's child `name`.
    void Tap(const std::string& name) {
        // Laid out first, so that the rectangle read next is current for a 1080 by 1920 screen.
        runtime.Ui().Layout({0, 0, 1080, 1920});
        const RectF rect = Overlay().Object().Find(name)->GetComponent<RectTransform>()->Rect();
        const Vec2 middle{rect.x + rect.w / 2, rect.y + rect.h / 2};
        // Down and up at the same point make the tap; a child missing from the overlay would fail
        // before this, at Find.
        runtime.Pointer({PointerEvent::Kind::Down, middle});
        runtime.Pointer({PointerEvent::Kind::Up, middle});
    }
    std::string Countdown() const {
        return Overlay().Object().Find("Countdown")->GetComponent<TextLabel>()->Text();
    }

private:
    // The listeners capture `this`, which stays valid because a world can be neither copied nor
    // moved.
    void Record() {
        LocalMediation& m = *mediation;
        m.OnRewardedLoaded.Subscribe([this](const AdInfo&) { events.push_back("Loaded"); });
        m.OnRewardedLoadFailed.Subscribe([this](const std::string&, const AdError& error) {
            events.push_back("LoadFailed " + std::to_string(error.Code));
        });
        m.OnRewardedDisplayed.Subscribe(
            [this](const AdInfo& info) { events.push_back("Displayed " + info.Placement); });
        m.OnRewardedClicked.Subscribe([this](const AdInfo&) { events.push_back("Clicked"); });
        m.OnRewardedHidden.Subscribe([this](const AdInfo&) { events.push_back("Hidden"); });
        m.OnRewardedDisplayFailed.Subscribe([this](const AdError& error, const AdInfo&) {
            events.push_back("DisplayFailed " + std::to_string(error.Code));
        });
        m.OnRewardedReceivedReward.Subscribe(
            [this](const AdReward&, const AdInfo&) { events.push_back("Reward"); });
        m.OnRewardedRevenuePaid.Subscribe([this](const AdInfo&) { events.push_back("Revenue"); });
    }
};

}  // namespace engine
