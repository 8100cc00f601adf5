// WebMain: the game in a browser page. The same Application as the desktop's, its window loop
// run a pass at a time from the browser's animation frames, over the page's preloaded files and
// a data folder kept in IndexedDB (mounted and read before main by web/railbox-pre.js).
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/Application.h"

namespace {

EM_JS(void, ShowFault, (const char* text), { Module.railboxShowFault(UTF8ToString(text)); });
// Starts the folder's copy to IndexedDB when a file in it changed since the last one.
EM_JS(void, KeepDataFolder, (), { Module.railboxKeepData(); });
EM_JS(void, ShowGameStarted, (), { Module.railboxStarted(); });

// The application outlives main: the browser calls the loop after main has returned.
std::unique_ptr<app::Application>& Game() {
    static std::unique_ptr<app::Application> game;
    return game;
}

double lastFrameMilliseconds = 0;

void Frame() {
    const double now = emscripten_get_now();
    const double elapsed = (now - lastFrameMilliseconds) / 1000.0;
    lastFrameMilliseconds = now;
    const std::optional<int> ended = Game()->StepWindow(elapsed);
    KeepDataFolder();
    if (ended) {
        Game()->Shutdown();
        KeepDataFolder();
        emscripten_cancel_main_loop();
    }
}

}  // namespace

int main() {
    app::AppOptions options;
    options.assetsDir = "/assets";
    options.buildAssetsDir = "/build-assets";
    options.dataDir = "/data";
    std::string error;
    Game() = app::Application::Create(options, &error);
    if (!Game()) {
        ShowFault(("Railbox could not start: " + error).c_str());
        return 1;
    }
    ShowGameStarted();
    lastFrameMilliseconds = emscripten_get_now();
    // The browser's animation frames pace the loop; the fixed step inside keeps game time exact.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
