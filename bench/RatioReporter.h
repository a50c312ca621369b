#pragma once
// A Google Benchmark reporter for comparisons: it prints the usual lines and
// keeps each benchmark's real and CPU time per iteration (the median of its
// repetitions when it repeats), so that the two sides of a line,
// "BM_<side>_<line>", can be set side by side at the end, and the user
// counters of each benchmark (its median's when it repeats).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace wnbench {

class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool bMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !bMedian)
                continue;
            for (const auto& counter : run.counters)
                m_mapCounters[run.run_name.function_name][counter.first] = counter.second.value;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double ms = run.GetAdjustedRealTime() / unit * 1e3;
            (bMedian ? m_mapMedians : m_mapTimes)[run.run_name.function_name] = ms;
            (bMedian ? m_mapCpuMedians : m_mapCpuTimes)[run.run_name.function_name] =
                run.GetAdjustedCPUTime() / unit * 1e3;
        }
    }

    // The time of "BM_<side>_<line>" in milliseconds; false when it did not run.
    bool timeOf(const std::string& side, const std::string& line, double& ms) const
    {
        return find(m_mapMedians, m_mapTimes, side, line, ms);
    }

    // The same for the benchmark thread's CPU time, which a loaded machine
    // taking the processor away does not lengthen.
    bool cpuTimeOf(const std::string& side, const std::string& line, double& ms) const
    {
        return find(m_mapCpuMedians, m_mapCpuTimes, side, line, ms);
    }

    // A user counter of the benchmark named function; -1 when it did not run.
    double counterOf(const std::string& function, const std::string& counter) const
    {
        const auto r = m_mapCounters.find(function);
        if (r == m_mapCounters.end())
            return -1;
        const auto c = r->second.find(counter);
        return c == r->second.end() ? -1 : c->second;
    }

    // Both sides of each line in milliseconds, and how many times faster
    // side is than other; a line either side lacks is left out.
    void printRatios(const std::string& side, const std::string& other, const char* sideTitle,
                     const std::vector<const char*>& lines) const
    {
        std::printf("\n%-22s %14s %14s %10s\n", "line", sideTitle, "Qt ms", "ratio");
        for (const char* line : lines) {
            double mine = 0;
            double theirs = 0;
            if (timeOf(side, line, mine) && timeOf(other, line, theirs))
                std::printf("%-22s %14.2f %14.2f %9.1fx\n", line, mine, theirs, mine > 0 ? theirs / mine : 0.0);
        }
    }

private:
    // The median of a repeated benchmark, else its one time.
    static bool find(const std::map<std::string, double>& medians, const std::map<std::string, double>& times,
                     const std::string& side, const std::string& line, double& ms)
    {
        const std::string name = "BM_" + side + "_" + line;
        for (const auto* map : {&medians, &times}) {
            const auto it = map->find(name);
            if (it != map->end()) {
                ms = it->second;
                return true;
            }
        }
        return false;
    }

    std::map<std::string, double> m_mapTimes;
    std::map<std::string, double> m_mapMedians;
    std::map<std::string, double> m_mapCpuTimes;
    std::map<std::string, double> m_mapCpuMedians;
    std::map<std::string, std::map<std::string, double>> m_mapCounters;
};

} // namespace wnbench
