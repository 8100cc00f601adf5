// FigureReporter: prints each benchmark as "name: value unit" lines, one figure per line.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

class FigureReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace bench
