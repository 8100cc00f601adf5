// Platform: the process-wide platform services that the game reaches by static calls
// (preferences, resources, scenes, tweens, the device, the current time). The application installs
// them at start-up and tests install their own; the game never owns them.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

class Device;
class PhysicsWorld;
class PreferenceStore;
class ResourceStore;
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
    // The current UTC time; replaceable so tests can move it.
    static std::chrono::system_clock::time_point UtcNow();

    static void InstallPreferences(PreferenceStore* store) { preferences_ = store; }
    static void InstallResources(ResourceStore* store) { resources_ = store; }
    static void InstallScenes(SceneManager* scenes) { scenes_ = scenes; }
    static void InstallDevice(Device* device) { device_ = device; }
    static void InstallTweens(TweenEngine* tweens) { tweens_ = tweens; }
    static void InstallPhysics(PhysicsWorld* physics) { physics_ = physics; }
    static void InstallUtcClock(UtcClock clock) { clock_ = std::move(clock); }

private:
    static inline PreferenceStore* preferences_ = nullptr;
    static inline ResourceStore* resources_ = nullptr;
    static inline SceneManager* scenes_ = nullptr;
    static inline Device* device_ = nullptr;
    static inline TweenEngine* tweens_ = nullptr;
    static inline PhysicsWorld* physics_ = nullptr;
    static inline UtcClock clock_;
};

}  // namespace engine
