// Application: one run of the game: the player's data folder and store, the assets, the
// window or the headless backend, the runtime and the first scene, and the frame loop.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/ColourVision.h"

namespace engine {
class AnalyticsDelivery;
class FrameAnalyticsUploader;
class AudioPlayer;
class DeferredAudioPlayer;
class HttpClient;
class BasicDevice;
class DataFolderLock;
class ResourceStore;
class Runtime;
class SdlContext;
class HapticFeedback;
class SdlEventPump;
class SdlWindow;
class SqlitePreferenceStore;
class Network;
}  // namespace engine

namespace app {

struct AppOptions {
    bool headless = false;
    // Stop after this many frames; without it a window runs until closed.
    std::optional<long> frames;
    // Empty: the usual data folder.
    std::filesystem::path dataDir;
    std::filesystem::path screenshot;
    double screenshotAt = 0;
    // How the screenshot is seen: a colour-vision simulation for checking a level's colours.
    engine::ColourVision::Kind vision = engine::ColourVision::Kind::Normal;
    // The boot's check of every template and picture of the art; a page leaves it to its build,
    // which boots the game once on the assets it packs, since a page's files cannot change after.
    bool checkAssets = true;
    std::filesystem::path assetsDir;
    // What the build makes (the synthesised clips).
    std::filesystem::path buildAssetsDir;
    // The analytics host and key a page gives, which win over the start-up data's in a
    // browser; empty: the start-up data's.
    std::string analyticsHost;
    std::string analyticsProjectKey;
};

class Application {
public:
    static constexpr int kCanvasWidth = 1080;
    static constexpr int kCanvasHeight = 1920;
    static constexpr const char* kFirstScene = "Bootstrap";
    static constexpr const char* kPreferencesFile = "preferences.db";

    // Everything up to the first scene; nullptr with a one-line reason when something is wrong.
    static std::unique_ptr<Application> Create(const AppOptions& options, std::string* error);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The frame loop; returns the process's exit code.
    int Run();
    // From now on SIGINT and SIGTERM ask the running loop to stop (the SDL window's own handlers
    // turn them into a quit event that a loop stepping frames by hand never reads).
    static void CatchStopSignals();
    static bool StopRequested();
    // One frame on the fixed step, as the headless loop runs it.
    void StepFrame();
    // One pass of the window's loop, for a caller that owns the loop (the browser's animation
    // frames, a test): the events, the frames due on the fixed step after `realSeconds` more of
    // real time (none while the game is in the background), and the drawing. The exit code once
    // the run is over, nothing while it goes on.
    std::optional<int> StepWindow(double realSeconds);
    // Draws the present frame with the software renderer and writes it as a PNG.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error);
    // The end of a run counts as going to the background.
    void Shutdown();

    // What the player is told of a fault that stops the run.
    static std::string FaultText(const std::string& what);

    engine::Runtime& GetRuntime() { return *runtime_; }
    // The window; nullptr in a headless run.
    engine::SdlWindow* Window() { return window_.get(); }
    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    explicit Application(AppOptions options);
    bool Start(std::string* error);
    int RunHeadless();
    int RunWindowed();
    // Logs a fault that stops the run and, in a window, shows it to the player.
    void TellFault(const std::string& what) const;
    bool TakeScreenshotIfDue(std::string* error);
    // The device's network: the kernel's and curl on the desktop, the browser's in a page.
    // Reads the art and rasterises each picture once; false with `error` naming the file.
    bool CheckArt(std::string* error);
    void InstallNetwork();
    // The uploader: on the desktop a thread with a connection of its own to the store's file,
    // in a browser stepped by the window's loop; without it the events stay.
    void InstallAnalyticsUploader();
    void PollWindow(bool& quit);
    // Tells the game only of changes, so a close after a minimise pauses once.
    void SetPaused(bool paused);

    static constexpr engine::Color kBackground = engine::Color::Hex(0x17233A);
    static constexpr int kMaxStepsPerLoop = 5;

    AppOptions options_;
    std::filesystem::path dataDir_;
    // Held until everything else is gone: the stores close while the folder is still ours.
    std::unique_ptr<engine::DataFolderLock> folderLock_;
    std::unique_ptr<engine::SqlitePreferenceStore> preferences_;
    // What the runtime holds while the templates are checked, before the player's store opens.
    engine::MemoryPreferenceStore scratchPreferences_;
    // The uploader goes before its connection and client.
    std::unique_ptr<engine::SqlitePreferenceStore> uploadConnection_;
    // The uploader's client: curl on the desktop, fetch in a browser.
    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<engine::AnalyticsDelivery> uploader_;
    // The browser's uploader, the one in uploader_, which the window's loop steps; none on the
    // desktop, whose uploader has its own thread.
    engine::FrameAnalyticsUploader* frameUploader_ = nullptr;
    // The connectivity probe's network, over the same client.
    std::unique_ptr<engine::Network> network_;
    std::unique_ptr<engine::ResourceStore> resources_;
    std::unique_ptr<engine::BasicDevice> device_;
    std::unique_ptr<engine::SdlContext> sdl_;
    // Clips and voices go with the runtime, before the audio device; the device before SDL.
    std::unique_ptr<engine::AudioPlayer> audio_;
    // The window's sound device, opened once the first frame is shown; null headless.
    engine::DeferredAudioPlayer* deferredAudio_ = nullptr;
    bool firstFrameShown_ = false;
    std::unique_ptr<engine::HapticFeedback> haptics_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::SdlEventPump> events_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool screenshotTaken_ = false;
    bool paused_ = false;
    // Whether a page's safe area was read once (the browser build reads it on resizes only).
    bool safeAreaRead_ = false;
    // The window loop's real time not yet stepped, and the frames it stepped.
    double backlog_ = 0;
    long windowFrames_ = 0;
};

}  // namespace app
