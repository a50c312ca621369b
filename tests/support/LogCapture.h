/*
 * Registers a sink with the log centre on construction, gathers each line it is handed with its
 * level, and removes the sink on destruction. One mutex guards the list, so lines may arrive on
 * another thread while a test reads it.
 */
#pragma once
// Collects the log lines finished while it lives (both log modes).

#include "utils/LogCenter.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace wntest {

class CLogCapture
{
public:
    CLogCapture()
    {
        m_iSink = utils::CLogCenter::instance()->addSink([this](int level, const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lstLines.emplace_back(level, line);
        });
    }
    ~CLogCapture() { utils::CLogCenter::instance()->removeSink(m_iSink); }
    // The sink holds this object's address and the destructor removes it by id, so a copy would
    // remove the same sink again.
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    std::vector<std::pair<int, std::string>> lines() const
    {
        // Returns a copy, which stays valid while further lines arrive.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lstLines;
    }
    // Lines at the level that contain the text.
    int count(int level, const std::string& text) const
    {
        // A line counts once however often it holds the text; an empty text matches every line at
        // the level.
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const auto& line : m_lstLines)
            n += line.first == level && line.second.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lstLines.clear();
    }

private:
    int m_iSink = 0;
    mutable std::mutex m_mutex;
    std::vector<std::pair<int, std::string>> m_lstLines;
};

} // namespace wntest
