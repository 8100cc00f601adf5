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
};

}  // namespace

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const std::string name = run.benchmark_name();
        if (run.error_occurred) {
            std::printf("%s: skipped (%s)\n", name.c_str(), run.error_message.c_str());
            continue;
        }
        const double ns = run.GetAdjustedRealTime() *
                          benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
        nanoseconds_[name] = ns;
        if (ns >= 1e6) {
            std::printf("%s: %.3f ms\n", name.c_str(), ns / 1e6);
        } else {
            std::printf("%s: %.2f us\n", name.c_str(), ns / 1e3);
        }
        for (const auto& [counter, value] : run.counters) {
            std::printf("%s.%s: %.2f count\n", name.c_str(), counter.c_str(), value.value);
        }
    }
    std::fflush(stdout);
}

void FigureReporter::Finalize() {
    for (const Ratio& ratio : kRatios) {
        auto top = nanoseconds_.find(ratio.numerator);
        auto bottom = nanoseconds_.find(ratio.denominator);
        if (top != nanoseconds_.end() && bottom != nanoseconds_.end() && bottom->second > 0) {
            std::printf("%s: %.2f x\n", ratio.name, top->second / bottom->second);
        }
    }
}

}  // namespace bench
