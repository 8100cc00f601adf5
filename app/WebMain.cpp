// WebMain: the game in a browser page. The same Application as the desktop's, its window loop
// run a pass at a time from the browser's animation frames, over the page's preloaded files and
// a data folder kept in IndexedDB (mounted and read before main by web/railbox-pre.js).
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/Application.h"
#include "app/WebProbe.h"

namespace {

EM_JS(void, ShowFault, (const char* text), { Module.railboxShowFault(UTF8ToString(text)); });
// Starts the folder's copy to IndexedDB when a file in it changed since the last one.
EM_JS(void, KeepDataFolder, (), { Module.railboxKeepData(); });
EM_JS(void, ShowGameStarted, (), { Module.railboxStarted(); });
// "?stepped" in the page's address: game time moves only when a test steps it, so a recorded
// play is replayed frame for frame as on the desktop.
EM_JS(int, IsStepped, (), { return new URLSearchParams(location.search).has('stepped') ? 1 : 0; });

// The application outlives main: the browser calls the loop after main has returned.
std::unique_ptr<app::Application>& Game() {
    static std::unique_ptr<app::Application> game;
    return game;
}

double lastFrameMilliseconds = 0;
bool stepped = false;

void Frame() {
    const double now = emscripten_get_now();
    const double elapsed = stepped ? 0 : (now - lastFrameMilliseconds) / 1000.0;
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

// For the browser tests: the running game as JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* railbox_probe() {
    static std::string text;
    text = Game() ? app::WebProbe::Read(*Game()) : "{}";
    return text.c_str();
}

// For the browser tests of a "?stepped" page: `frames` frames on the fixed step, at once.
extern "C" EMSCRIPTEN_KEEPALIVE void railbox_step(int frames) {
    for (int frame = 0; Game() && frame < frames; ++frame) {
        Game()->StepFrame();
    }
    KeepDataFolder();
}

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
    stepped = IsStepped() != 0;
    ShowGameStarted();
    lastFrameMilliseconds = emscripten_get_now();
    // The browser's animation frames pace the loop; the fixed step inside keeps game time exact.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
