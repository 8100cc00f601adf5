// Platform: the process-wide platform services that the game reaches by static calls
// (preferences, resources, scenes, tweens, the device, sound, vibration, the mouse, the network,
// the current time). The application installs them at start-up and tests install their own; the
// game never owns them.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <utility>

namespace engine {

class AnalyticsDelivery;
class AudioPlayer;
class Device;
class HapticFeedback;
class Mouse;
class Network;
class PhysicsWorld;
class PreferenceStore;
class ResourceStore;
class RoutineFramePool;
class SceneManager;
class TweenEngine;

class Platform {
public:
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    static PreferenceStore& Preferences();
    static ResourceStore& Resources();
    static SceneManager& Scenes();
    static Device& GetDevice();
    static TweenEngine& Tweens();
    // The trigger contacts and tap picks of the running scene.
    static PhysicsWorld& Physics();
    // The sound output; a silent one while none is installed.
    static AudioPlayer& Audio();
    // The folder the sound clips are read from: the build's assets folder, since the clips are
    // made at build time.
    static const std::filesystem::path& ClipRoot() { return clipRoot_; }
    // The device's vibration; one that does nothing while none is installed.
    static HapticFeedback& Haptics();
    // Who sends the analytics outbox; one that sends nothing (the events stay stored) while
    // none is installed.
    static AnalyticsDelivery& Analytics();
    // The device's mouse; an absent one while none is installed.
    static const Mouse& GetMouse();
    // The device's network; one that is never reachable while none is installed.
    static Network& Net();
    // Where routines' coroutine frames are kept for reuse; null while none is installed, and
    // frames then come from the heap.
    static RoutineFramePool* RoutineFrames() { return routineFrames_; }
    // The current UTC time; replaceable so tests can move it.
    static std::chrono::system_clock::time_point UtcNow();

    static void InstallPreferences(PreferenceStore* store) { preferences_ = store; }
    static void InstallResources(ResourceStore* store) { resources_ = store; }
    static void InstallScenes(SceneManager* scenes) { scenes_ = scenes; }
    static void InstallDevice(Device* device) { device_ = device; }
    static void InstallTweens(TweenEngine* tweens) { tweens_ = tweens; }
    static void InstallPhysics(PhysicsWorld* physics) { physics_ = physics; }
    static void InstallMouse(const Mouse* mouse) { mouse_ = mouse; }
    // The player must outlive every clip and voice made through it; nullptr uninstalls it.
    static void InstallAudio(AudioPlayer* player, std::filesystem::path clipRoot) {
        audio_ = player;
        clipRoot_ = std::move(clipRoot);
    }
    static void InstallHaptics(HapticFeedback* feedback) { haptics_ = feedback; }
    static void InstallAnalytics(AnalyticsDelivery* delivery) { analytics_ = delivery; }
    // The network must outlive every request made through it; nullptr uninstalls it.
    static void InstallNetwork(Network* network) { network_ = network; }
    static void InstallUtcClock(UtcClock clock) { clock_ = std::move(clock); }
    static void InstallRoutineFrames(RoutineFramePool* pool) { routineFrames_ = pool; }

private:
    static inline PreferenceStore* preferences_ = nullptr;
    static inline ResourceStore* resources_ = nullptr;
    static inline SceneManager* scenes_ = nullptr;
    static inline Device* device_ = nullptr;
    static inline TweenEngine* tweens_ = nullptr;
    static inline PhysicsWorld* physics_ = nullptr;
    static inline const Mouse* mouse_ = nullptr;
    static inline AudioPlayer* audio_ = nullptr;
    static inline std::filesystem::path clipRoot_;
    static inline HapticFeedback* haptics_ = nullptr;
    static inline AnalyticsDelivery* analytics_ = nullptr;
    static inline Network* network_ = nullptr;
    static inline UtcClock clock_;
    static inline RoutineFramePool* routineFrames_ = nullptr;
};

}  // namespace engine
