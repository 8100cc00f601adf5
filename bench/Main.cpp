// railbox_bench: the engine and game benchmarks, printed as one figure per line.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/FigureReporter.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
