// Platform: the installed services; sound, vibration, analytics delivery, the mouse and the
// network fall back to doing nothing.
#include "engine/core/Platform.h"

#include <stdexcept>

#include "engine/analytics/AnalyticsDelivery.h"
#include "engine/audio/HapticFeedback.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/net/FinishedGetRequest.h"
#include "engine/net/Network.h"
#include "engine/ui/Mouse.h"

namespace engine {
namespace {

// The fallbacks hold no state, so one static instance of each can serve callers without keeping
// anything between calls.
class NoHaptics final : public HapticFeedback {
public:
    void Impact(HapticStrength) override {}
};

class NoDelivery final : public AnalyticsDelivery {
public:
    void Start(const UploaderSettings&) override {}
    void SendNow() override {}
};

// Get still hands back a request object, so callers meet a missing network on the same path as a
// failed connection, as a ConnectionError result, and need no null check.
class NoNetwork final : public Network {
public:
    bool IsReachable() const override { return false; }
    std::unique_ptr<HttpGetRequest> Get(const std::string&, std::chrono::milliseconds) override {
        return std::make_unique<FinishedGetRequest>(
            HttpGetResult{HttpResultKind::ConnectionError, 0, "no network installed"});
    }
};

}  // namespace

// Throws std::logic_error when nothing is installed, as do the five getters after it, instead of
// forming a reference from a null pointer. The reference is to the installer's own object, so it
// is valid only while that object lives.
PreferenceStore& Platform::Preferences() {
    if (!preferences_) {
        throw std::logic_error("no preference store installed");
    }
    return *preferences_;
}

ResourceStore& Platform::Resources() {
    if (!resources_) {
        throw std::logic_error("no resource store installed");
    }
    return *resources_;
}

SceneManager& Platform::Scenes() {
    if (!scenes_) {
        throw std::logic_error("no scene manager installed");
    }
    return *scenes_;
}

Device& Platform::GetDevice() {
    if (!device_) {
        throw std::logic_error("no device installed");
    }
    return *device_;
}

TweenEngine& Platform::Tweens() {
    if (!tweens_) {
        throw std::logic_error("no tween engine installed");
    }
    return *tweens_;
}

PhysicsWorld& Platform::Physics() {
    if (!physics_) {
        throw std::logic_error("no physics world installed");
    }
    return *physics_;
}

// The pointer is tested on each call, so a player installed later is picked up by the next call. A
// reference kept from before the install still leads to the silent player.
AudioPlayer& Platform::Audio() {
    static SilentAudioPlayer silence;
    return audio_ ? *audio_ : silence;
}

HapticFeedback& Platform::Haptics() {
    static NoHaptics none;
    return haptics_ ? *haptics_ : none;
}

AnalyticsDelivery& Platform::Analytics() {
    static NoDelivery none;
    return analytics_ ? *analytics_ : none;
}

const Mouse& Platform::GetMouse() {
    static const Mouse absent;
    return mouse_ ? *mouse_ : absent;
}

Network& Platform::Net() {
    static NoNetwork none;
    return network_ ? *network_ : none;
}

// An empty std::function tests false, so installing a default-constructed UtcClock brings the
// system clock back.
std::chrono::system_clock::time_point Platform::UtcNow() {
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

}  // namespace engine
