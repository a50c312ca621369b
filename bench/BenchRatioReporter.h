#pragma once
// Google Benchmark's console lines, and at the end each line's two sides
// (BM_<ours>_<line> and BM_<theirs>_<line>) side by side with how many times
// faster ours is.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>

namespace wnbench {

class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    // ours and theirs: the names' middle parts, e.g. "Framework" and "Qt".
    CRatioReporter(std::string ours, std::string theirs)
        : m_strOurs(std::move(ours))
        , m_strTheirs(std::move(theirs))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // "BM_x/iterations:3" counts as "BM_x".
            const std::string name = run.benchmark_name();
            m_mapTimes[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
        }
    }

    // The heading of a summary: the time unit of the lines' columns.
    void printHeading(const char* unit) const
    {
        const std::string ours = m_strOurs + " " + unit;
        const std::string theirs = m_strTheirs + " " + unit;
        std::printf("\n%-22s %14s %14s %10s\n", "line", ours.c_str(), theirs.c_str(), "ratio");
    }
    void printLines(std::initializer_list<const char*> lines) const
    {
        for (const char* line : lines)
            printLine(line);
    }

private:
    void printLine(const char* line) const
    {
        const auto ours = m_mapTimes.find("BM_" + m_strOurs + "_" + line);
        const auto theirs = m_mapTimes.find("BM_" + m_strTheirs + "_" + line);
        if (ours == m_mapTimes.end() || theirs == m_mapTimes.end())
            return;
        std::printf("%-22s %14.2f %14.2f %9.1fx\n", line, ours->second, theirs->second,
                    ours->second > 0 ? theirs->second / ours->second : 0.0);
    }

    std::string m_strOurs;
    std::string m_strTheirs;
    std::map<std::string, double> m_mapTimes;
};

} // namespace wnbench
