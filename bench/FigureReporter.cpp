/*
 * Prints benchmark results as plain text lines and, at the end, the ratios between chosen pairs of
 * them. ReportRuns is called by the library as results arrive; it prints each time and its
 * counters, and keeps the time in nanoseconds under the printed name. Finalize runs after the last
 * results and looks both sides of each ratio up in those stored times, so the names in the ratio
 * table must match the printed ones exactly.
 */
#include "bench/FigureReporter.h"

#include <cstdio>

namespace bench {
namespace {

// Figures whose ratio is tracked: the first over the second.
struct Ratio {
    const char* name;
    const char* numerator;
    const char* denominator;
};
constexpr Ratio kRatios[] = {
    {"loading_screen_over_empty_software_frame", "LoadingScreenSoftwareFrame",
     "EmptySoftwareFrame"},
    {"level3_rendered_frame_over_empty_software_frame_1080x1920",
     "Level3RenderedFrameEveryTrainMoving1080x1920", "EmptySoftwareFrame"},
    {"level3_rendered_frame_over_empty_software_frame_540x960",
     "Level3RenderedFrameEveryTrainMoving540x960", "EmptySoftwareFrame540x960"},
    {"still_layer_frame_over_empty_software_frame_1080x1920", "StillLayerSoftwareFrame",
     "EmptySoftwareFrame"},
    {"still_layer_frame_over_empty_software_frame_540x960", "StillLayerSoftwareFrame540x960",
     "EmptySoftwareFrame540x960"},
    {"level3_window_frame_over_empty_window_frame", "Level3WindowFrameEveryTrainMoving",
     "EmptyWindowFrame"},
};

// The units of the counters that are not counts.
struct CounterUnit {
    const char* counter;
    const char* unit;
};
constexpr CounterUnit kCounterUnits[] = {
    {"allocating_frames", "%"},
    {"frame_with_most_trains_moving", "us"},
    {"simulated_seconds", "s"},
    {"speed_over_real_time", "x"},
    {"plays_per_second", "/s"},
};

const char* UnitOf(const std::string& counter) {
    for (const CounterUnit& entry : kCounterUnits) {
        if (counter == entry.counter) {
            return entry.unit;
        }
    }
    // Counters missing from the table, such as allocs_per_frame, are printed as plain counts.
    return "count";
}

}  // namespace

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Figures timed by hand or over a set number of frames keep the name they were
        // registered with.
        benchmark::BenchmarkName parts = run.run_name;
        // A name like "X/iterations:300/manual_time" becomes "X", which the ratio lookup relies
        // on. Arguments stay, as in "GameFrameWhileUploading/1".
        parts.time_type.clear();
        parts.iterations.clear();
        const std::string name = parts.str();
        // A skipped run stores no time, so ratios that need it are left out.
        if (run.error_occurred) {
            std::printf("%s: skipped (%s)\n", name.c_str(), run.error_message.c_str());
            continue;
        }
        // The multipliers are units per second: 250 us becomes 250 * 1e9 / 1e6 = 250000 ns.
        const double ns = run.GetAdjustedRealTime() *
                          benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
        // A later run of the same name replaces the earlier time.
        nanoseconds_[name] = ns;
        // From one millisecond up the figure is in ms: 2500000 ns prints as 2.500 ms, 250000 ns as
        // 250.00 us.
        if (ns >= 1e6) {
            std::printf("%s: %.3f ms\n", name.c_str(), ns / 1e6);
        } else {
            std::printf("%s: %.2f us\n", name.c_str(), ns / 1e3);
        }
        for (const auto& [counter, value] : run.counters) {
            std::printf("%s.%s: %.2f %s\n", name.c_str(), counter.c_str(), value.value,
                        UnitOf(counter));
        }
    }
    std::fflush(stdout);
}

void FigureReporter::Finalize() {
    for (const Ratio& ratio : kRatios) {
        auto top = nanoseconds_.find(ratio.numerator);
        auto bottom = nanoseconds_.find(ratio.denominator);
        // A filtered run may lack either side; the last test avoids dividing by zero.
        if (top != nanoseconds_.end() && bottom != nanoseconds_.end() && bottom->second > 0) {
            std::printf("%s: %.2f x\n", ratio.name, top->second / bottom->second);
        }
    }
}

}  // namespace bench
