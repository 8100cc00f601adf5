// WebMain: the game in a browser page. The same Application as the desktop's, its window loop
// run a pass at a time from the browser's animation frames, over the page's preloaded files and
// a data folder kept in IndexedDB (mounted and read before main by web/railbox-pre.js).
#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/WebBench.h"
#include "app/WebProbe.h"
#include "game/core/LevelParameters.h"

namespace {

EM_JS(void, ShowFault, (const char* text), { Module.railboxShowFault(UTF8ToString(text)); });
// Starts the folder's copy to IndexedDB when a file in it changed since the last one.
EM_JS(void, KeepDataFolder, (), { Module.railboxKeepData(); });
EM_JS(void, ShowGameStarted, (), { Module.railboxStarted(); });
// "?stepped" in the page's address: game time moves only when a test steps it, so a recorded
// play is replayed frame for frame as on the desktop.
EM_JS(int, IsStepped, (), { return new URLSearchParams(location.search).has('stepped') ? 1 : 0; });
// "?level=N": the play starts at level N, as `railbox play --level` does (0 when not given).
EM_JS(int, LevelAsked, (),
      { return parseInt(new URLSearchParams(location.search).get('level')) || 0; });
EM_JS(void, ShowFirstFrame, (), { Module.railboxFirstFrameAt = performance.now(); });
EM_JS(void, Mark, (const char* name), { Module.railboxMark(UTF8ToString(name)); });
// A text field of the page's own analytics settings, `railboxAnalytics = {host, projectKey}`,
// which a script of the page sets before the game loads: bytes with the ending null, 0 when
// the field is not a text. Never from the page's address, so a link cannot choose where the
// events go.
EM_JS(int, PageAnalyticsFieldSize, (const char* field), {
    var settings = (typeof railboxAnalytics == 'object' && railboxAnalytics) || {};
    var value = settings[UTF8ToString(field)];
    return typeof value == 'string' ? lengthBytesUTF8(value) + 1 : 0;
});
EM_JS(void, CopyPageAnalyticsField, (const char* field, char* text, int size),
      { stringToUTF8(railboxAnalytics[UTF8ToString(field)], text, size); });

// The application outlives main: the browser calls the loop after main has returned.
std::unique_ptr<app::Application>& Game() {
    static std::unique_ptr<app::Application> game;
    return game;
}

std::string PageAnalyticsField(const char* field) {
    const int size = PageAnalyticsFieldSize(field);
    if (size == 0) {
        return {};
    }
    std::vector<char> text(static_cast<std::size_t>(size));
    CopyPageAnalyticsField(field, text.data(), size);
    return text.data();
}

double lastFrameMilliseconds = 0;
bool stepped = false;
bool drawn = false;

void Frame() {
    const double now = emscripten_get_now();
    const double elapsed = stepped ? 0 : (now - lastFrameMilliseconds) / 1000.0;
    lastFrameMilliseconds = now;
    std::optional<int> ended;
    try {
        ended = Game()->StepWindow(elapsed);
    } catch (const std::exception& fault) {
        // As on the desktop: the run stops, never the page, and what is stored stays stored.
        ShowFault(app::Application::FaultText(fault.what()).c_str());
        ended = 1;
    }
    if (!drawn) {
        drawn = true;
        ShowFirstFrame();
    }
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

// For the browser benchmarks (bench/web): every train free to move, and the mean milliseconds of
// the game's frames and of empty frames of its window.
extern "C" EMSCRIPTEN_KEEPALIVE void railbox_bench_every_train_moves() {
    app::WebBench::LetEveryTrainMove(*Game());
}
extern "C" EMSCRIPTEN_KEEPALIVE double railbox_bench_game_frames(int frames, int finished) {
    return app::WebBench::GameFrameMilliseconds(*Game(), frames, finished != 0);
}
extern "C" EMSCRIPTEN_KEEPALIVE double railbox_bench_empty_frames(int frames, int finished) {
    return app::WebBench::EmptyFrameMilliseconds(*Game(), frames, finished != 0);
}

int main() {
    app::AppOptions options;
    options.assetsDir = "/assets";
    options.buildAssetsDir = "/build-assets";
    options.dataDir = "/data";
    // The page's build checked every template and picture of the assets it packed.
    options.checkAssets = false;
    options.analyticsHost = PageAnalyticsField("host");
    options.analyticsProjectKey = PageAnalyticsField("projectKey");
    std::string error;
    Mark("main");
    Game() = app::Application::Create(options, &error);
    Mark("booted");
    if (!Game()) {
        ShowFault(("Railbox could not start: " + error).c_str());
        return 1;
    }
    stepped = IsStepped() != 0;
    if (const int level = LevelAsked(); level > 0) {
        game::LevelParameters::SetLevelNumber(level);
    }
    ShowGameStarted();
    lastFrameMilliseconds = emscripten_get_now();
    // The browser's animation frames pace the loop; the fixed step inside keeps game time exact.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
