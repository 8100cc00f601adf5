/*
 * Times frames by running a callable back to back within one call and dividing the elapsed clock
 * time by the count. The game and empty measurements share that loop and the same window's
 * renderer, so their means can be compared directly. Both use the window without checking for one,
 * so the application must have it.
 */
#include "app/WebBench.h"

#include <emscripten.h>

#include "app/Application.h"
#include "engine/core/Color.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/trains/TrainHandler.h"
#include "game/world/EntryPoint.h"

namespace app {
namespace {

// More trains than any level has.
constexpr int kEveryTrain = 64;
constexpr engine::Color kBackground = engine::Color::Hex(0x17233A);

template <class Frame>
double MeanMilliseconds(int frames, Frame frame) {
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    // 60 frames in 120 ms give 2; a count of zero or less runs nothing and gives 0 instead of
    // dividing by it.
    return frames > 0 ? (emscripten_get_now() - start) / frames : 0;
}

}  // namespace

void WebBench::LetEveryTrainMove(Application& application) {
    game::EntryPoint* entry =
        application.GetRuntime().GetScene().FindObjectOfType<game::EntryPoint>();
    if (entry && entry->GetTrainHandler()) {
        entry->GetTrainHandler()->AddMaxCountTruckMoved(kEveryTrain);
    }
}

double WebBench::GameFrameMilliseconds(Application& application, int frames, bool finished) {
    engine::SdlRenderer& graphics = application.Window()->Graphics();
    return MeanMilliseconds(frames, [&] {
        // Every frame is handed the same elapsed time, however long the last really took.
        application.StepWindow(engine::FrameTime::kFixedStep);
        if (finished) {
            graphics.ReadPixels(0, 0, 1, 1);
        }
    });
}

double WebBench::EmptyFrameMilliseconds(Application& application, int frames, bool finished) {
    engine::SdlRenderer& graphics = application.Window()->Graphics();
    return MeanMilliseconds(frames, [&] {
        graphics.Clear(kBackground);
        graphics.Present();
        if (finished) {
            graphics.ReadPixels(0, 0, 1, 1);
        }
    });
}

}  // namespace app
