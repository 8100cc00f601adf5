/*
 * Ties the game's lifetime to a scene component: OnCreate builds the Game, OnDestroy takes it
 * down, and application pauses are passed on through OnAppPause. Routines started through it run
 * on the scene under its own object. A static pointer to the created instance lets other code ask
 * for the debug flag.
 */
#include "game/flow/GameBootstrapper.h"

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "game/flow/Game.h"

namespace game {

GameBootstrapper::GameBootstrapper(bool isDebug, InitialData initialData)
    : isDebug_(isDebug), initialData_(std::move(initialData)) {}

GameBootstrapper::~GameBootstrapper() {
    // Only the current instance clears the pointer, so destroying an older one leaves a newer one
    // in place.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

bool GameBootstrapper::IsDebug() {
    return instance_ && instance_->isDebug_;
}

void GameBootstrapper::OnCreate() {
    // Must come before the Game is built: start-up asks IsDebug() when it makes the level
    // analytics, and without an instance the answer is false.
    instance_ = this;
    ApplyDeviceSettings();
    game_ = std::make_unique<Game>(*this, initialData_);
    // The loading state loads another scene, and this object has to outlast that because it owns
    // the Game.
    GetScene().SetPersistent(Object());
}

void GameBootstrapper::OnDestroy() {
    game_.reset();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void GameBootstrapper::ApplyDeviceSettings() {
    engine::Device& device = engine::Platform::GetDevice();
    device.SetTargetFrameRate(kTargetFrameRate);
    device.SetVSyncCount(0);
    device.SetMultiTouchEnabled(false);
    device.SetOrientation(engine::ScreenOrientation::Portrait, {.portrait = true,
                                                                .portraitUpsideDown = false,
                                                                .landscapeLeft = false,
                                                                .landscapeRight = false});
}

engine::RoutineHandle GameBootstrapper::StartRoutine(engine::Routine routine) {
    return GetScene().Routines().Start(Object(), std::move(routine));
}

void GameBootstrapper::StopRoutine(engine::RoutineHandle handle) {
    GetScene().Routines().Stop(handle);
}

void GameBootstrapper::OnApplicationPause(bool paused) {
    OnAppPause.Invoke(paused);
}

}  // namespace game
