#pragma once
// Logging of the utility library.
//
// Every library line goes through GQ_LOG_*: the text is built only when the
// log centre is enabled and g_GQStdLogger is enabled for the level. A line
// reads "[object address] [qualified function] message"; the message is a
// {fmt} format ("{}" or "{0}" placeholders). In asynchronous mode the line is
// prefixed with "[thread name] [time ms] [function] " and handed to
// CLogCenter::asyncLog, which writes it from a worker thread. GQ_LOG_FUNCTION
// and GQ_LOG_BARE write lines without the object address, or bare.

#include "utils/WnPlatformExport.h"

#include <fmt/format.h>
#include <log4cxx/logger.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

extern WNPLATFORM_EXPORT log4cxx::LoggerPtr g_GQStdLogger;

namespace utils {

enum ELogLevel {
    LogDebug = 10000,
    LogInfo = 20000,
    LogWarn = 30000,
    LogError = 40000,
};

// Console switch that sends console traces to the "GQConsole" logger.
constexpr int kConsoleTraceSwitch = 35;

class WNPLATFORM_EXPORT CLogCenter
{
public:
    using LineSink = std::function<void(int level, const std::string& line)>;

    static CLogCenter* instance();
    static bool logEnabled();
    static void setLogEnabled(bool bEnabled);

    bool isAsync() const;
    void setAsync(bool bAsync);
    // Queues one finished line; the worker thread writes it to g_GQStdLogger.
    void asyncLog(int level, const std::string& line, const char* file, const char* function, int lineNo);
    // Blocks until every queued line has been written.
    void flush();

    bool isConsoleSwitchOn(int switchId) const;
    void setConsoleSwitch(int switchId, bool bOn);

    // Observers see every finished line (both modes), on the logging thread.
    int addSink(LineSink sink);
    void removeSink(int sinkId);
    void notifySinks(int level, const std::string& line);

    CLogCenter();
    ~CLogCenter();
    CLogCenter(const CLogCenter&) = delete;
    CLogCenter& operator=(const CLogCenter&) = delete;

private:
    struct STQueuedLine {
        int level;
        std::string text;
        const char* file;
        const char* function;
        int line;
    };
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_cvWork;
    std::condition_variable m_cvIdle;
    std::deque<STQueuedLine> m_lstQueue;
    std::thread m_thread;
    bool m_bStop = false;
    bool m_bBusy = false;
    bool m_bAsync = false;
    std::set<int> m_setConsoleSwitches;
    std::map<int, LineSink> m_mapSinks;
    int m_iNextSinkId = 1;
};

WNPLATFORM_EXPORT bool shouldLog(int level);
// "ns::Class::method" out of a compiler's pretty function signature.
WNPLATFORM_EXPORT std::string qualifiedFunctionName(const char* prettyFunction);
WNPLATFORM_EXPORT void writeLog(int level, const void* object, const char* prettyFunction, const char* file,
                                int line, const std::string& message);
// A line without the object: "[qualified function] message", in
// asynchronous mode "[thread name] [time ms] [qualified function] message".
WNPLATFORM_EXPORT void writeFunctionLog(int level, const char* prettyFunction, const char* file, int line,
                                        const std::string& message);
// The message alone, in both modes (lines whose readers expect them bare).
WNPLATFORM_EXPORT void writeBareLog(int level, const char* prettyFunction, const char* file, int line,
                                    const std::string& message);
// Names the calling thread in asynchronous log lines.
WNPLATFORM_EXPORT void setThreadName(const std::string& name);
WNPLATFORM_EXPORT const std::string& threadName();
// A trace line to the "GQConsole" logger at INFO, when console switch 35 is on.
WNPLATFORM_EXPORT void consoleTrace(const std::string& message);
// The same at an ELogLevel.
WNPLATFORM_EXPORT void consoleTrace(int level, const std::string& message);

template <class... Args>
std::string formatLogMessage(const char* format, Args&&... args)
{
    return fmt::vformat(format, fmt::make_format_args(args...));
}

} // namespace utils

#define GQ_LOG(level, object, ...)                                                                       \
    do {                                                                                                 \
        if (::utils::shouldLog(level))                                                                   \
            ::utils::writeLog(level, static_cast<const void*>(object), __PRETTY_FUNCTION__, __FILE__,    \
                              __LINE__, ::utils::formatLogMessage(__VA_ARGS__));                         \
    } while (0)
// The same without the object address (writeFunctionLog) or with no prefix at
// all (writeBareLog).
#define GQ_LOG_FUNCTION(level, ...)                                                                      \
    do {                                                                                                 \
        if (::utils::shouldLog(level))                                                                   \
            ::utils::writeFunctionLog(level, __PRETTY_FUNCTION__, __FILE__, __LINE__,                    \
                                      ::utils::formatLogMessage(__VA_ARGS__));                           \
    } while (0)
#define GQ_LOG_BARE(level, ...)                                                                          \
    do {                                                                                                 \
        if (::utils::shouldLog(level))                                                                   \
            ::utils::writeBareLog(level, __PRETTY_FUNCTION__, __FILE__, __LINE__,                        \
                                  ::utils::formatLogMessage(__VA_ARGS__));                               \
    } while (0)
// A line under a function name and source location the caller names, for
// lines that log readers know by a location of their own.
#define GQ_LOG_AT(level, object, function, file, line, ...)                                              \
    do {                                                                                                 \
        if (::utils::shouldLog(level))                                                                   \
            ::utils::writeLog(level, static_cast<const void*>(object), function, file, line,             \
                              ::utils::formatLogMessage(__VA_ARGS__));                                   \
    } while (0)
#define GQ_LOG_DEBUG(object, ...) GQ_LOG(::utils::LogDebug, object, __VA_ARGS__)
#define GQ_LOG_INFO(object, ...) GQ_LOG(::utils::LogInfo, object, __VA_ARGS__)
#define GQ_LOG_WARN(object, ...) GQ_LOG(::utils::LogWarn, object, __VA_ARGS__)
#define GQ_LOG_ERROR(object, ...) GQ_LOG(::utils::LogError, object, __VA_ARGS__)
