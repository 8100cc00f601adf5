// WebBench: what the browser benchmarks time inside the page: the game's own frame (events, a
// step, the drawing) and an empty frame (a clear and a present) of the same window.
#pragma once

namespace app {

class Application;

class WebBench {
public:
    // Lifts the moving limit of the level in play past any level's trains, so every train sent
    // moves at once, as the desktop's frame benchmarks have it.
    static void LetEveryTrainMove(Application& application);
    // The mean real milliseconds of `frames` frames of each kind, run back to back.
    static double GameFrameMilliseconds(Application& application, int frames);
    static double EmptyFrameMilliseconds(Application& application, int frames);
};

}  // namespace app
