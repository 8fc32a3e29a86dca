/*
 * Supplies the main for benchmarks that are compared in pairs. CompareWith stores the pairs while
 * static objects are initialised, the reporter keeps figures by benchmark name as the runs finish,
 * and main then looks up both sides of each pair and prints their ratio. The names given to
 * CompareWith must therefore equal what BaseName makes of the run names.
 */
#include "Ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Pair {
    std::string project, baseline, counter;
};

std::vector<Pair>& Pairs()
{
    // Built on first use, because CompareWith is called from initialisers in other source files,
    // which may run before those of this one.
    static std::vector<Pair> pairs;
    return pairs;
}

// The name a benchmark was registered with, without the run's settings ("/repeats:10").
std::string BaseName(const std::string& name)
{
    std::string base;
    size_t from = 0;
    // Drops setting parts and rejoins the rest: "BM_X/8/iterations:60000/repeats:3" becomes
    // "BM_X/8". At the last part, end is the length of the name, so from passes it and the loop
    // stops.
    while (from <= name.size()) {
        size_t end = name.find('/', from);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(from, end - from);
        const bool setting = part.rfind("repeats:", 0) == 0 || part.rfind("iterations:", 0) == 0 ||
                             part.rfind("min_time:", 0) == 0 || part == "real_time" || part == "manual_time";
        if (!setting)
            base += (base.empty() ? "" : "/") + part;
        from = end + 1;
    }
    return base;
}

struct Figure {
    double value = 0;
    std::string unit;
};

// The console report as usual, keeping each run's time and counters by name.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A failed run leaves no figure, so main finds nothing for it and leaves out its pair.
            if (run.error_occurred)
                continue;
            // Of the aggregates only the median is kept; mean, deviation and the others would
            // overwrite it under the same name.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = BaseName(run.run_name.str());
            // A repeated benchmark is known by its median; its single runs come first.
            if (!median && m_medians.count(name))
                continue;
            if (median)
                m_medians[name] = true;
            m_times[name] = {run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit)};
            for (const auto& [counter, value] : run.counters)
                m_counters[name + "|" + counter] = {double(value), ""};
        }
    }

    // Returns null when the benchmark did not run, for example because a filter left it out, or
    // has no such counter. The pointer refers into the reporter's maps and lives no longer than
    // the reporter.
    const Figure* Find(const std::string& name, const std::string& counter) const
    {
        const auto& table = counter.empty() ? m_times : m_counters;
        const auto it = table.find(counter.empty() ? name : name + "|" + counter);
        return it == table.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Figure> m_times, m_counters;
    std::map<std::string, bool> m_medians;
};

} // namespace

bool CompareWith(const std::string& project, const std::string& baseline, const std::string& counter)
{
    Pairs().push_back({project, baseline, counter});
    // The value lets a call initialise a namespace-scope constant and lets several calls be
    // chained with &&.
    return true;
}

} // namespace bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-90s %14s %14s %8s\n", "project / baseline", "project", "baseline", "ratio");
    for (const bench::Pair& pair : bench::Pairs()) {
        const bench::Figure* project = reporter.Find(pair.project, pair.counter);
        const bench::Figure* baseline = reporter.Find(pair.baseline, pair.counter);
        if (!project || !baseline)
            continue;
        const std::string what = pair.project + " / " + pair.baseline + (pair.counter.empty() ? "" : " [" + pair.counter + "]");
        // The values are divided as they stand, so both benchmarks must use the same time unit: 12
        // us against 4 us gives 3.00. A baseline of zero prints 0.00 instead of dividing.
        std::printf("%-90s %11.4g %-2s %11.4g %-2s %8.2f\n", what.c_str(), project->value, project->unit.c_str(),
                    baseline->value, baseline->unit.c_str(), baseline->value > 0 ? project->value / baseline->value : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
