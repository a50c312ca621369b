/*
 * Turns log calls into finished lines, shows them to the sinks and writes them to g_GQStdLogger,
 * either at once on the calling thread or through a queue emptied by one worker thread. The write
 * functions build the text and hand it to emitLine, which picks the route. They do not check the
 * level themselves, so callers ask shouldLog first. m_mutex guards the queue, the mode, the
 * switches and the sinks. Console traces take a path of their own.
 */
#include "utils/LogCenter.h"

#include "utils/Singleton.h"

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/level.h>
#include <log4cxx/spi/location/locationinfo.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

log4cxx::LoggerPtr makeStdLogger()
{
    log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    // Only a root logger without appenders is configured, so a set-up made earlier keeps its
    // appenders and level. An unknown WN_LOG_LEVEL falls back to WARN.
    if (root->getAllAppenders().empty()) {
        log4cxx::BasicConfigurator::configure();
        const char* level = std::getenv("WN_LOG_LEVEL");
        root->setLevel(log4cxx::Level::toLevel(level ? level : "WARN", log4cxx::Level::getWarn()));
    }
    return log4cxx::Logger::getLogger("GQStdLogger");
}

std::atomic<bool> s_bLogEnabled{true};

// The level objects, looked up once during start-up: log4cxx builds them
// lazily, and that first build is not safe to race from logging threads.
struct STLevels {
    log4cxx::LevelPtr debug = log4cxx::Level::getDebug();
    log4cxx::LevelPtr info = log4cxx::Level::getInfo();
    log4cxx::LevelPtr warn = log4cxx::Level::getWarn();
    log4cxx::LevelPtr error = log4cxx::Level::getError();
};
const STLevels& levels()
{
    static const STLevels s_levels;
    return s_levels;
}
// Binding this reference runs levels() during static initialization. Access still goes through the
// function, so a caller that comes even earlier gets built objects too.
const STLevels& s_levelsAtStartup = levels();

// Rounds down to the nearest named level: 35000 gives WARN, and anything below 20000 gives DEBUG.
const log4cxx::LevelPtr& toLevel(int level)
{
    const STLevels& l = levels();
    if (level >= utils::LogError)
        return l.error;
    if (level >= utils::LogWarn)
        return l.warn;
    if (level >= utils::LogInfo)
        return l.info;
    return l.debug;
}

void forward(const log4cxx::LoggerPtr& logger, int level, const std::string& text, const char* file,
             const char* function, int line)
{
    // file must not be null, since strrchr reads it. Without a '/' the whole path serves as the
    // short name.
    const char* shortName = std::strrchr(file, '/');
    // forcedLog skips the logger's own level check, so a line that gets this far is written
    // whatever level is set by then.
    logger->forcedLog(toLevel(level), text,
                      log4cxx::spi::LocationInfo(file, shortName ? shortName + 1 : file, function, line));
}

thread_local std::string t_strThreadName;

} // namespace

log4cxx::LoggerPtr g_GQStdLogger = makeStdLogger();

namespace utils {

CLogCenter* CLogCenter::instance()
{
    return CSingletonT<CLogCenter>::instance();
}

bool CLogCenter::logEnabled()
{
    // Relaxed order is enough, because the flag publishes no other data.
    return s_bLogEnabled.load(std::memory_order_relaxed);
}

void CLogCenter::setLogEnabled(bool bEnabled)
{
    s_bLogEnabled.store(bEnabled, std::memory_order_relaxed);
}

CLogCenter::CLogCenter() = default;

CLogCenter::~CLogCenter()
{
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. The worker returns only once the queue is empty, so the join below also waits
        // for the lines still queued.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_cvWork.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool CLogCenter::isAsync() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bAsync;
}

void CLogCenter::setAsync(bool bAsync)
{
    // Lines already queued are written before the mode changes. flush() locks m_mutex itself, so
    // it has to run before the lock below is taken.
    if (!bAsync)
        flush();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bAsync = bAsync;
}

void CLogCenter::asyncLog(int level, const std::string& line, const char* file, const char* function, int lineNo)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The worker starts with the first queued line. Doing this under the lock keeps two
        // callers from both starting one.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        // The text is copied, but file and function stay bare pointers, so they must remain valid
        // until the line is written, as string literals do.
        m_lstQueue.push_back({level, line, file, function, lineNo});
    }
    m_cvWork.notify_one();
}

void CLogCenter::flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // An empty queue is not enough: m_bBusy covers the line that was taken off but is still being
    // written. For the same reason a call from within that write, on the worker thread, would wait
    // for itself.
    m_cvIdle.wait(lock, [this] { return m_lstQueue.empty() && !m_bBusy; });
}

void CLogCenter::run()
{
    setThreadName("log");
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cvWork.wait(lock, [this] { return m_bStop || !m_lstQueue.empty(); });
        if (m_lstQueue.empty() && m_bStop)
            return;
        STQueuedLine item = std::move(m_lstQueue.front());
        m_lstQueue.pop_front();
        m_bBusy = true;
        // Writing happens without the lock, so other threads can go on queueing during slow
        // output.
        lock.unlock();
        forward(g_GQStdLogger, item.level, item.text, item.file, item.function, item.line);
        lock.lock();
        m_bBusy = false;
        if (m_lstQueue.empty())
            m_cvIdle.notify_all();
    }
}

bool CLogCenter::isConsoleSwitchOn(int switchId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_setConsoleSwitches.count(switchId) != 0;
}

void CLogCenter::setConsoleSwitch(int switchId, bool bOn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (bOn)
        m_setConsoleSwitches.insert(switchId);
    else
        m_setConsoleSwitches.erase(switchId);
}

int CLogCenter::addSink(LineSink sink)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer sink.
    const int id = m_iNextSinkId++;
    m_mapSinks.emplace(id, std::move(sink));
    return id;
}

void CLogCenter::removeSink(int sinkId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapSinks.erase(sinkId);
}

void CLogCenter::notifySinks(int level, const std::string& line)
{
    std::map<int, LineSink> sinks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_mapSinks.empty())
            return;
        // The sinks run from a copy, outside the lock, so a sink may itself call addSink or
        // removeSink. A sink removed in the meantime can still receive this line.
        sinks = m_mapSinks;
    }
    for (auto& entry : sinks)
        entry.second(level, line);
}

bool shouldLog(int level)
{
    return CLogCenter::logEnabled() && g_GQStdLogger && g_GQStdLogger->isEnabledFor(toLevel(level));
}

std::string qualifiedFunctionName(const char* prettyFunction)
{
    // "virtual bool QY::CFoo::bar(int) const" -> "QY::CFoo::bar": cut at the
    // parameter list's '(' and take the last word before it, skipping template
    // arguments.
    const std::string text(prettyFunction ? prettyFunction : "");
    std::size_t end = std::string::npos;
    // Counts open angle brackets, so a '(' inside template arguments does not end the name. In
    // "void A<void (int)>::f()" the cut falls at the '(' after f.
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '(' && depth == 0) {
            // "operator()" keeps its own parentheses.
            if (i >= 8 && text.compare(i - 8, 8, "operator") == 0 && i + 1 < text.size() && text[i + 1] == ')')
                continue;
            end = i;
            break;
        }
    }
    // Without a parameter list there is nothing to cut at, and the text comes back whole.
    if (end == std::string::npos)
        return text;
    // Walks back from the cut to the space before the name. Read backwards, '>' opens a bracket
    // and '<' closes it, so the space in "A<void (int)>::f" is passed over and the one after the
    // return type stops the walk.
    std::size_t begin = end;
    depth = 0;
    while (begin > 0) {
        const char c = text[begin - 1];
        if (c == '>')
            ++depth;
        else if (c == '<')
            --depth;
        else if (c == ' ' && depth == 0)
            break;
        --begin;
    }
    std::string name = text.substr(begin, end - begin);
    // The search starts again after each removal, so repeated markers go too:
    // "{anonymous}::A::{anonymous}::f" becomes "A::f".
    for (const char* anonymous : {"{anonymous}::", "(anonymous namespace)::"}) {
        const std::size_t length = std::strlen(anonymous);
        for (std::size_t at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
            name.erase(at, length);
    }
    return name;
}

void setThreadName(const std::string& name)
{
    t_strThreadName = name;
}

const std::string& threadName()
{
    // An unnamed thread gets its id as its name, formatted once and then kept. Setting an empty
    // name brings the id back.
    if (t_strThreadName.empty()) {
        std::ostringstream os;
        os << std::this_thread::get_id();
        t_strThreadName = os.str();
    }
    return t_strThreadName;
}

namespace {

std::string asyncPrefix(const std::string& function)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // Built on the logging thread, before queueing, so the name and time are those of the log call
    // and not of the worker.
    return fmt::format("[{}] [{}] [{}] ", threadName(), ms, function);
}

// Hands a finished line to the sinks and to the worker thread (asynchronous
// mode) or the logger.
void emitLine(int level, const std::string& text, const char* file, const char* prettyFunction, int line)
{
    CLogCenter* center = CLogCenter::instance();
    center->notifySinks(level, text);
    if (center->isAsync())
        center->asyncLog(level, text, file, prettyFunction, line);
    else
        forward(g_GQStdLogger, level, text, file, prettyFunction, line);
}

} // namespace

void writeLog(int level, const void* object, const char* prettyFunction, const char* file, int line,
              const std::string& message)
{
    const std::string function = qualifiedFunctionName(prettyFunction);
    std::string text = fmt::format("[{}] [{}] {}", object, function, message);
    // The function then stands twice in the line, in the prefix and after the address: "[gui] [5]
    // [A::f] [0x10] [A::f] done".
    if (CLogCenter::instance()->isAsync())
        text = asyncPrefix(function) + text;
    emitLine(level, text, file, prettyFunction, line);
}

void writeFunctionLog(int level, const char* prettyFunction, const char* file, int line, const std::string& message)
{
    const std::string function = qualifiedFunctionName(prettyFunction);
    // The prefix already ends with the function, so the name is not added again: "[gui] [5] [A::f]
    // done", or "[A::f] done" when writing directly.
    const std::string text = CLogCenter::instance()->isAsync() ? asyncPrefix(function) + message
                                                               : fmt::format("[{}] {}", function, message);
    emitLine(level, text, file, prettyFunction, line);
}

void writeBareLog(int level, const char* prettyFunction, const char* file, int line, const std::string& message)
{
    emitLine(level, message, file, prettyFunction, line);
}

void consoleTrace(const std::string& message)
{
    consoleTrace(LogInfo, message);
}

void consoleTrace(int level, const std::string& message)
{
    // Traces bypass shouldLog, the sinks and the queue, so setLogEnabled(false) does not silence
    // them; this switch and the level of "GQConsole" decide.
    if (!CLogCenter::instance()->isConsoleSwitchOn(kConsoleTraceSwitch))
        return;
    static const log4cxx::LoggerPtr console = log4cxx::Logger::getLogger("GQConsole");
    if (console->isEnabledFor(toLevel(level)))
        console->forcedLog(toLevel(level), message);
}

} // namespace utils
