#include "app/Application.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>

#include "engine/analytics/FrameAnalyticsUploader.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/DeferredAudioPlayer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/core/BasicDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TerminalText.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SdlContext.h"
#include "engine/platform/SdlDevice.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/SdlWindow.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SvgPicture.h"
#include "engine/runtime/Runtime.h"
#include "game/core/HandlerContainer.h"
#include "game/core/ServiceContainer.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/GameComponents.h"

// The platform's own parts: the browser's in a page, the desktop's elsewhere.
#ifdef __EMSCRIPTEN__
#include "engine/audio/BrowserHaptics.h"
#include "engine/net/BrowserNetwork.h"
#include "engine/net/FetchHttpClient.h"
#include "engine/platform/BrowserSafeArea.h"
#else
#include "engine/analytics/AnalyticsUploader.h"
#include "engine/audio/SdlControllerHaptics.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/SystemNetwork.h"
#endif

namespace app {
namespace {

// Outside the class because a signal handler gets no object to work on, and atomic because it can
// interrupt the loop at any point.
std::atomic<bool> stopRequested{false};

// Does no more than set the flag: logging, freeing or SDL calls are not allowed inside a signal
// handler, so the loops do the stopping.
void RequestStop(int) {
    stopRequested = true;
}

// Callers may pass a null `error` when they do not want the reason.
void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

}  // namespace

std::unique_ptr<Application> Application::Create(const AppOptions& options, std::string* error) {
    // The constructor is private, so std::make_unique cannot call it. When Start fails, the
    // half-built object is destroyed here, and the destructor has to cope with members that are
    // still null.
    std::unique_ptr<Application> app(new Application(options));
    if (!app->Start(error)) {
        return nullptr;
    }
    return app;
}

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() {
    Shutdown();
    runtime_.reset();
    engine::Platform::InstallAudio(nullptr, {});
    engine::Platform::InstallHaptics(nullptr);
    engine::Platform::InstallAnalytics(nullptr);
    engine::Platform::InstallNetwork(nullptr);
    network_.reset();
    frameUploader_ = nullptr;
    uploader_.reset();
    uploadConnection_.reset();
    // At quit the log is folded back whole, so the store is one file again.
    if (preferences_) {
        preferences_->Checkpoint(engine::SqlitePreferenceStore::CheckpointMode::Truncate);
    }
    audio_.reset();
    haptics_.reset();
    game::ServiceContainer::Container().Reset();
    game::HandlerContainer::Container().Reset();
}

bool Application::Start(std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.assetsDir, ec)) {
        SetError(error, "assets folder " + options_.assetsDir.string() + " does not exist");
        return false;
    }
    dataDir_ = engine::DataFolder::Resolve(options_.dataDir);
    if (dataDir_.empty()) {
        SetError(error, "no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir");
        return false;
    }
    if (!engine::DataFolder::Create(dataDir_, error)) {
        return false;
    }
    // Before the store is opened: a second game stops here, having written nothing.
    folderLock_ = engine::DataFolderLock::Acquire(dataDir_, error);
    if (!folderLock_) {
        return false;
    }
    resources_ = std::make_unique<engine::ResourceStore>(options_.assetsDir);

    sdl_ = std::make_unique<engine::SdlContext>(options_.headless);
    if (!sdl_->Ok()) {
        SetError(error, sdl_->Error());
        return false;
    }
    // Headless runs are silent by design; a window falls back to silence without a device.
    if (options_.headless) {
        audio_ = std::make_unique<engine::SilentAudioPlayer>();
    } else {
        // The device opens after the first frame: the game shows itself first.
        auto deferred =
            std::make_unique<engine::DeferredAudioPlayer>(&engine::SdlAudioDevice::OpenOrSilent);
        deferredAudio_ = deferred.get();
        audio_ = std::move(deferred);
    }
#ifdef __EMSCRIPTEN__
    haptics_ = std::make_unique<engine::BrowserHaptics>();
#else
    haptics_ = std::make_unique<engine::SdlControllerHaptics>();
#endif
    engine::Platform::InstallAudio(audio_.get(), options_.buildAssetsDir);
    engine::Platform::InstallHaptics(haptics_.get());
    if (!options_.headless) {
        engine::SdlWindow::Options windowOptions;
        windowOptions.CanvasSize = {kCanvasWidth, kCanvasHeight};
        window_ = engine::SdlWindow::Open(windowOptions, error);
        if (!window_) {
            return false;
        }
        events_ = std::make_unique<engine::SdlEventPump>(windowOptions.CanvasSize);
        device_ =
            std::make_unique<engine::SdlDevice>(RAILBOX_VERSION, window_->Graphics().Native());
    } else {
        device_ = std::make_unique<engine::BasicDevice>(RAILBOX_VERSION);
    }
    // Headless runs see the 9:16 reference; a window's canvas follows its shape.
    device_->SetScreenSize(window_ ? window_->CanvasSize()
                                   : engine::Vec2{kCanvasWidth, kCanvasHeight});

    // A new run starts with empty registries, also when a process runs several in turn.
    game::ServiceContainer::Container().Reset();
    game::HandlerContainer::Container().Reset();
    // The templates are checked on a scratch store: a refused boot leaves the folder as it was.
    runtime_ = std::make_unique<engine::Runtime>(*resources_, scratchPreferences_, *device_);
    game::RegisterGameComponents(runtime_->Components(), runtime_->Physics());
    // A desktop window has a mouse; headless runs have none.
    if (events_) {
        runtime_->GetMouse().SetPresent(true);
        runtime_->GetMouse().MoveTo(events_->MouseNow());
    }
    // Every template is checked before the first is built: a broken view found at the first
    // win would otherwise stop the game before the win is stored.
    if (const auto check = options_.checkAssets ? runtime_->Scenes().CheckTemplates()
                                                   : engine::SceneManager::TemplateCheck{};
        !check.Faults.empty()) {
        std::string text = "a template of the game is broken, so nothing is played";
        for (const auto& fault : check.Faults) {
            text += "; " + fault.ToString();
        }
        SetError(error, text);
        return false;
    }
    if (!CheckArt(error)) {
        return false;
    }
    preferences_ = engine::SqlitePreferenceStore::Open(dataDir_ / kPreferencesFile, error);
    if (!preferences_) {
        return false;
    }
    runtime_->UsePreferences(*preferences_);
    InstallNetwork();
    InstallAnalyticsUploader();
    std::string sceneError;
    if (!runtime_->Scenes().LoadSceneNow(kFirstScene, &sceneError)) {
        SetError(error, sceneError);
        return false;
    }
    if (!game::GameBootstrapper::Instance()) {
        SetError(error, resources_->FileOf(std::string("Scenes/") + kFirstScene).string() +
                            ": no active object with a GameBootstrapper, so the game cannot start");
        return false;
    }
    return true;
}

// The art is read and every picture rasterised once at boot, so a missing or broken picture is
// named before anything is played rather than drawn as nothing later.
bool Application::CheckArt(std::string* error) {
    constexpr const char* kRefusal = "the game's art is broken, so nothing is played; ";
    std::string why;
    if (!runtime_->LoadArt(&why)) {
        SetError(error, kRefusal + why);
        return false;
    }
    if (!options_.checkAssets) {
        return true;
    }
    for (const engine::ArtBook::Sprite& sprite : runtime_->Art()->Sprites()) {
        if (!engine::SvgPicture::Check(sprite.Svg, &why)) {
            SetError(error, kRefusal + resources_->FileOf(sprite.File).string() + ": " + why);
            return false;
        }
    }
    return true;
}

void Application::InstallNetwork() {
#ifdef __EMSCRIPTEN__
    network_ = std::make_unique<engine::BrowserNetwork>();
    http_ = std::make_unique<engine::FetchHttpClient>();
#else
    auto curl = std::make_unique<engine::CurlHttpClient>();
    network_ = std::make_unique<engine::SystemNetwork>(*curl);
    http_ = std::move(curl);
#endif
    engine::Platform::InstallNetwork(network_.get());
}

void Application::InstallAnalyticsUploader() {
#ifdef __EMSCRIPTEN__
    // The page's one thread both plays and sends, so the uploader shares the game's connection.
    auto frames =
        std::make_unique<engine::FrameAnalyticsUploader>(preferences_->Outbox(), *http_, *network_);
    if (!options_.analyticsHost.empty()) {
        frames->UseHost(options_.analyticsHost, options_.analyticsProjectKey);
    }
    frameUploader_ = frames.get();
    uploader_ = std::move(frames);
#else
    std::string error;
    uploadConnection_ = engine::SqlitePreferenceStore::Open(preferences_->Path(), &error);
    if (!uploadConnection_) {
        engine::Log::Warning(error + "; analytics events stay in the outbox");
        return;
    }
    uploader_ = std::make_unique<engine::AnalyticsUploader>(uploadConnection_->Outbox(), *http_);
#endif
    engine::Platform::InstallAnalytics(uploader_.get());
}

// Advances by the same amount however long the frame really took, so n calls always add n fixed
// steps.
void Application::StepFrame() {
    runtime_->Step(engine::FrameTime::kFixedStep);
}

bool Application::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    const engine::Vec2 canvas = device_->ScreenSize();
    auto renderer = engine::SdlRenderer::CreateOffscreen(static_cast<int>(canvas.x),
                                                         static_cast<int>(canvas.y), {}, error);
    if (!renderer) {
        return false;
    }
    renderer->SetSavedVision(options_.vision);
    renderer->Clear(kBackground);
    runtime_->Draw(*renderer);
    renderer->Present();
    runtime_->ReleaseRenderer(*renderer);
    return renderer->SavePng(file, error);
}

bool Application::TakeScreenshotIfDue(std::string* error) {
    if (options_.screenshot.empty() || screenshotTaken_ ||
        runtime_->Time().time + 1e-9 < options_.screenshotAt) {
        return true;
    }
    screenshotTaken_ = true;
    if (!SaveScreenshot(options_.screenshot, error)) {
        return false;
    }
    std::cout << "screenshot: "
              << engine::TerminalText::Escape(
                     std::filesystem::absolute(options_.screenshot).string())
              << "\n";
    return true;
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused || !runtime_) {
        return;
    }
    paused_ = paused;
    runtime_->ApplicationPause(paused);
    // What the pause stored is folded back while the game may yet be closed for good.
    if (paused && preferences_) {
        preferences_->Checkpoint(engine::SqlitePreferenceStore::CheckpointMode::Passive);
    }
}

// Run calls this and the destructor calls it again; the second call finds `paused_` already set
// and does nothing.
void Application::Shutdown() {
    SetPaused(true);
}

void Application::CatchStopSignals() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
}

bool Application::StopRequested() {
    return stopRequested;
}

int Application::Run() {
    CatchStopSignals();
    int code = 1;
    try {
        code = options_.headless ? RunHeadless() : RunWindowed();
    } catch (const std::exception& fault) {
        // A fault in a frame stops the run, never the process: what is stored was stored in
        // whole changes, so it is kept as it is.
        TellFault(fault.what());
    }
    Shutdown();
    return code;
}

std::string Application::FaultText(const std::string& what) {
    return "Railbox met a fault and stops; your progress is kept. (" + what + ")";
}

void Application::TellFault(const std::string& what) const {
    const std::string text = FaultText(what);
    engine::Log::Error(text);
    if (window_) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Railbox", text.c_str(), nullptr);
    }
}

// The check before the first step lets a screenshot at time 0 show the scene before any frame has
// run. With a frame count of 3 the loop steps three times, screenshot or not; without a count it
// ends after the screenshot, or on a stop signal if none was asked for.
int Application::RunHeadless() {
    std::string error;
    if (!TakeScreenshotIfDue(&error)) {
        engine::Log::Error(error);
        return 1;
    }
    for (long frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
        if (stopRequested) {
            break;
        }
        StepFrame();
        if (!TakeScreenshotIfDue(&error)) {
            engine::Log::Error(error);
            return 1;
        }
        if (!options_.frames && screenshotTaken_) {
            break;
        }
    }
    return 0;
}

void Application::PollWindow(bool& quit) {
    // The game sees the canvas the window's shape gives: a tall phone's is taller than 9:16.
    const bool reshaped = window_->FollowShape();
    if (reshaped) {
        device_->SetScreenSize(window_->CanvasSize());
    }
    const engine::PlatformEvents events = events_->Poll(*window_);
#ifdef __EMSCRIPTEN__
    // The insets change only with the page's size (a phone turned): read again then, since
    // reading them makes the browser work out the page's style.
    if (reshaped || events.WindowResized || !safeAreaRead_) {
        device_->SetSafeArea(engine::BrowserSafeArea::InCanvas(*window_));
        safeAreaRead_ = true;
    }
#endif
    for (bool paused : events.PauseChanges) {
        SetPaused(paused);
    }
    for (const engine::PointerEvent& pointer : events.Pointers) {
        runtime_->Pointer(pointer);
    }
    for (const engine::PointerEvent& mouse : events.MouseEvents) {
        runtime_->GetMouse().Apply(mouse);
    }
    quit = quit || events.QuitRequested;
}

std::optional<int> Application::StepWindow(double realSeconds) {
    const double step = engine::FrameTime::kFixedStep;
    if (firstFrameShown_ && deferredAudio_) {
        deferredAudio_->Open();
    }
    bool quit = false;
    PollWindow(quit);
    // A long stall (a dragged window) is dropped rather than replayed, and in the background
    // game time stands still, as a phone suspends an app.
    backlog_ = paused_ ? 0 : std::min(backlog_ + realSeconds, step * kMaxStepsPerLoop);
    while (backlog_ >= step) {
        backlog_ -= step;
        StepFrame();
        ++windowFrames_;
    }
    // On real time, as the desktop's uploader thread waits: a send's backoff is no game time.
    if (frameUploader_) {
        frameUploader_->Step(std::chrono::steady_clock::now());
    }
    engine::SdlRenderer& graphics = window_->Graphics();
    graphics.Clear(kBackground);
    runtime_->Draw(graphics);
    std::string error;
    if (!TakeScreenshotIfDue(&error)) {
        engine::Log::Error(error);
        return 1;
    }
    graphics.Present();
    firstFrameShown_ = true;
    // A shot asked for without a frame count ends the run, as it does headless.
    const bool shotTaken = !options_.frames && screenshotTaken_;
    if (quit || stopRequested || shotTaken ||
        (options_.frames && windowFrames_ >= *options_.frames)) {
        return 0;
    }
    return std::nullopt;
}

int Application::RunWindowed() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        if (const std::optional<int> code = StepWindow(elapsed)) {
            return *code;
        }
        // The bootstrapper sets the frame rate; the loop paces itself since vertical sync is off.
        const int rate = device_->TargetFrameRate();
        const double frameSeconds = rate > 0 ? 1.0 / rate : 0.0;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < frameSeconds) {
            SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000));
        }
    }
}

}  // namespace app
