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
    // The mean real milliseconds of `frames` frames of each kind, run back to back. With
    // `finished`, each frame waits for its drawing to be done (a one-pixel read), so the time
    // holds the GPU's work too; without, it is the time the page's thread spends on it.
    static double GameFrameMilliseconds(Application& application, int frames, bool finished);
    static double EmptyFrameMilliseconds(Application& application, int frames, bool finished);
};

}  // namespace app
