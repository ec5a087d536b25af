// Shared main for benchmark programs that compare a figure with a baseline
// measured in the same run: runs every benchmark with the console reporter,
// then prints one line per comparison with both times and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct BaselineComparison {
    std::string measured;   // benchmark name
    std::string baseline;   // benchmark name of the baseline
    std::string what;       // one-line description printed with the ratio
    bool realTime = false;  // compare wall-clock times (work done off the main thread counts)
    std::string subtracted = {};  // when set, this benchmark's time is taken off the measured one (an added cost)
};

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            double ns = run.GetAdjustedCPUTime() * nanosecondsPer(run.time_unit);
            cpuNanoseconds[run.benchmark_name()] = ns;
            realNanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime() * nanosecondsPer(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpuNanoseconds;
    std::map<std::string, double> realNanoseconds;

private:
    static double nanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond: return 1e9;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kMicrosecond: return 1e3;
            default: return 1.0;
        }
    }
};

inline int runWithBaselines(int argc, char** argv, const std::vector<BaselineComparison>& comparisons) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    for (const BaselineComparison& c : comparisons) {
        const std::map<std::string, double>& times = c.realTime ? reporter.realNanoseconds : reporter.cpuNanoseconds;
        auto measured = times.find(c.measured);
        auto baseline = times.find(c.baseline);
        if (measured == times.end() || baseline == times.end()) continue;
        double value = measured->second;
        if (!c.subtracted.empty()) {
            auto subtracted = times.find(c.subtracted);
            if (subtracted == times.end()) continue;
            value -= subtracted->second;
        }
        std::printf("%s: %.0f ns against %.0f ns, ratio %.3f\n", c.what.c_str(), value, baseline->second,
                    value / baseline->second);
    }
    return 0;
}
