#pragma once
// A Google Benchmark reporter for comparisons: it prints the usual lines and
// keeps each benchmark's real time per iteration, so that the two sides of a
// line, "BM_<side>_<line>", can be set side by side at the end.

#include <benchmark/benchmark.h>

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
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_mapTimes[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        }
    }

    // The time of "BM_<side>_<line>" in milliseconds; false when it did not run.
    bool timeOf(const std::string& side, const std::string& line, double& ms) const
    {
        const auto it = m_mapTimes.find("BM_" + side + "_" + line);
        if (it == m_mapTimes.end())
            return false;
        ms = it->second;
        return true;
    }

private:
    std::map<std::string, double> m_mapTimes;
};

} // namespace wnbench
