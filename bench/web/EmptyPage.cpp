// EmptyPage: the least an SDL page does, built as the game's page is: a window, its renderer,
// and each animation frame a clear and a present. The benchmarks set the game's first frame
// and frame cost beside this page's.
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;
bool drawn = false;

EM_JS(void, ShowFirstFrame, (), { Module.railboxFirstFrameAt = performance.now(); });

void Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_SetRenderDrawColor(renderer, 0x17, 0x23, 0x3A, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (!drawn) {
        drawn = true;
        ShowFirstFrame();
    }
}

}  // namespace

// The mean real milliseconds of `frames` empty frames, as the game's page measures its own.
extern "C" EMSCRIPTEN_KEEPALIVE double railbox_bench_empty_frames(int frames) {
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
    return frames > 0 ? (emscripten_get_now() - start) / frames : 0;
}

int main() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window =
        SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
