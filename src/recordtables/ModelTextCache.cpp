/*
 * Holds log text as a queue of display pieces that callers read by index while a worker thread
 * adds more. dataCallBack passes each text to doData, on the worker when a shared_ptr owns the
 * cache; doData cuts it into lines, numbers each line as a group and has getSplitSize break it to
 * the split width. getAllText and resetLocked use the group number to put a line together again.
 * Queue, wrap settings and width caches are guarded by m_mutex; getSplitSize and the methods
 * ending in Locked expect the caller to hold the write lock.
 */
#include "recordtables/ModelTextCache.h"

#include "uiresource/UiResource.h"
#include "utils/LogCenter.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>
#include <boost/thread/locks.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace WN {

namespace {

using ReadLock = boost::shared_lock<boost::shared_mutex>;
using WriteLock = boost::unique_lock<boost::shared_mutex>;

constexpr int kMinSplitWidth = 101;

// Source-line numbers of every cache in the process.
std::atomic<int> s_iLastGroup{0};

// The font the pieces are measured in, with font data of its own: the copy
// handed out shares its private part with every other copy of the key's
// font, which the GUI thread paints with, while the worker measures.
QFont measuringFont()
{
    const QFont shared = QY::CUiResource::instance()->font(QStringLiteral("fnt_output_log_text"));
    QFont own = shared;
    // Changing a value makes the copy detach from the shared font data; the second call puts the
    // setting back, leaving an equal but separate font.
    own.setKerning(!shared.kerning());
    own.setKerning(shared.kerning());
    Q_ASSERT(!own.isCopyOf(shared));
    return own;
}

// The UTF-16 units of the character at line[i]: a surrogate pair is one
// character, never cut in two.
int charUnits(const QString& line, int i)
{
    return line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate() ? 2 : 1;
}

} // namespace

// The work guard keeps run() from returning while the queue is empty. It is built from service, so
// service must stay declared before it.
struct CModelTextCache::STWorker {
    boost::asio::io_context service;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{service.get_executor()};
    boost::thread thread;
};

CModelTextCache::CModelTextCache()
    : m_pWorker(std::make_shared<STWorker>())
    , m_fontMetrics(measuringFont())
{
    // The thread holds the context, so that a cache destroyed by its own
    // last job leaves the queue intact until run() has returned.
    m_pWorker->thread = boost::thread([worker = m_pWorker]() mutable {
        utils::setThreadName("logcache");
        worker->service.run();
        worker.reset();
    });
}

CModelTextCache::~CModelTextCache()
{
    m_pWorker->work.reset();
    m_pWorker->service.stop();
    // A job holds a shared_ptr to the cache and may drop the last one, which runs this destructor
    // on the worker. A thread cannot join itself, so it is detached there and ends once run()
    // returns.
    if (m_pWorker->thread.get_id() == boost::this_thread::get_id())
        m_pWorker->thread.detach();
    else if (m_pWorker->thread.joinable())
        m_pWorker->thread.join();
    WriteLock lock(m_mutex);
    m_lstData.clear();
    m_bDirty = true;
}

// Without a shared_ptr owner nothing could keep the cache alive for a queued job, so the text is
// processed at once on the calling thread.
void CModelTextCache::dataCallBack(const QString& text, int type)
{
    boost::shared_ptr<CModelTextCache> self = weak_from_this().lock();
    if (!self) {
        doData(text, type);
        return;
    }
    boost::asio::post(m_pWorker->service,
                      [self = std::move(self), text, type] { self->doData(text, type); });
}

void CModelTextCache::clear()
{
    WriteLock lock(m_mutex);
    m_lstData.clear();
    m_iWidestLine = 0;
    m_bDirty = true;
}

int CModelTextCache::getDataSize() const
{
    ReadLock lock(m_mutex);
    return static_cast<int>(m_lstData.size());
}

CModelTextCache::LogTextPtr CModelTextCache::getData(int index) const
{
    ReadLock lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_lstData.size()))
        return LogTextPtr();
    return m_lstData[static_cast<size_t>(index)];
}

QVector<CModelTextCache::LogTextPtr> CModelTextCache::getDataRange(int first, int count) const
{
    QVector<LogTextPtr> out;
    ReadLock lock(m_mutex);
    const int size = static_cast<int>(m_lstData.size());
    if (first < 0 || count <= 0 || first >= size)
        return out;
    // Clamping count to what is left avoids an overflow in first + count. With 10 pieces, first 8
    // and count 5 give min(5, 2), so pieces 8 and 9 are returned.
    const int end = first + std::min(count, size - first);
    out.reserve(end - first);
    for (int i = first; i < end; ++i)
        out.append(m_lstData[static_cast<size_t>(i)]);
    return out;
}

// Appends to what text already holds. A line break goes in only where the group changes, so a
// wrapped line comes out whole.
void CModelTextCache::getAllText(QString& text) const
{
    ReadLock lock(m_mutex);
    int length = text.size();
    for (const LogTextPtr& piece : m_lstData)
        length += piece->strText.size() + 1;
    text.reserve(length);
    const LogTextData* previous = nullptr;
    for (const LogTextPtr& piece : m_lstData) {
        if (previous && previous->iGroup != piece->iGroup)
            text += QLatin1Char('\n');
        text += piece->strText;
        previous = piece.get();
    }
}

void CModelTextCache::setSplitWidth(int width)
{
    WriteLock lock(m_mutex);
    if (width == m_iSplitWidth || width < kMinSplitWidth)
        return;
    m_iSplitWidth = width;
    // Unwrapped pieces are whole lines whatever the width: a rebuild would
    // make the same ones.
    if (m_bAutoLine)
        resetLocked();
}

int CModelTextCache::getSplitWidth() const
{
    ReadLock lock(m_mutex);
    return m_iSplitWidth;
}

void CModelTextCache::setAutoLine(bool bOn)
{
    WriteLock lock(m_mutex);
    if (bOn == m_bAutoLine)
        return;
    m_bAutoLine = bOn;
    resetLocked();
}

bool CModelTextCache::isAutoLine() const
{
    ReadLock lock(m_mutex);
    return m_bAutoLine;
}

bool CModelTextCache::takeDirty()
{
    return m_bDirty.exchange(false);
}

// Width in pixels of the widest line since the last clear, measured before wrapping; lines dropped
// from the front do not lower it.
int CModelTextCache::getWidestLine() const
{
    return m_iWidestLine.load();
}

// Posts a marker job and waits for it: one thread runs the queue in order, so jobs posted earlier
// are done by then. False means the time ran out, or that the caller is the worker, which would
// wait for itself.
bool CModelTextCache::waitForJobs(int timeoutMs) const
{
    if (m_pWorker->thread.get_id() == boost::this_thread::get_id())
        return false;
    struct STDone {
        std::mutex mutex;
        std::condition_variable cv;
        bool bDone = false;
    };
    // Shared with the marker job, which may still run after a timed-out caller has returned.
    const auto done = std::make_shared<STDone>();
    boost::asio::post(m_pWorker->service, [done] {
        std::lock_guard<std::mutex> lock(done->mutex);
        done->bDone = true;
        done->cv.notify_all();
    });
    std::unique_lock<std::mutex> lock(done->mutex);
    return done->cv.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                             [&done] { return done->bDone; });
}

void CModelTextCache::doData(const QString& text, int type)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    WriteLock lock(m_mutex);
    int widest = m_iWidestLine.load();
    for (const QString& line : lines) {
        const int group = s_iLastGroup.fetch_add(1) + 1;
        widest = std::max(widest, static_cast<int>(std::ceil(lineWidthLocked(line))));
        for (const QString& piece : getSplitSize(line)) {
            // While, not if: a rewrap to a narrow width may have left far
            // more pieces than the limit.
            while (static_cast<int>(m_lstData.size()) > kMaxCount)
                m_lstData.pop_front();
            m_lstData.push_back(boost::make_shared<LogTextData>(LogTextData{piece, type, group}));
        }
    }
    m_iWidestLine = widest;
    m_bDirty = true;
}

// Measuring fills the width caches, hence the need for the write lock. An empty line gives one
// empty piece with wrapping off and no piece with it on.
QStringList CModelTextCache::getSplitSize(const QString& line)
{
    if (!m_bAutoLine)
        return QStringList{line};
    QStringList pieces;
    const int length = line.size();
    int start = 0;
    qreal width = 0;
    for (int i = 0; i < length;) {
        const int n = charUnits(line, i);
        const qreal w = charWidthLocked(line, i, n);
        // The i > start test gives every piece at least one character, even one wider than the
        // limit. With a limit of 101 and characters 40 wide, the third would reach 120, so pieces
        // hold two characters.
        if (i > start && width + w > m_iSplitWidth) {
            pieces.append(line.mid(start, i - start));
            start = i;
            width = 0;
        }
        width += w;
        i += n;
    }
    if (start < length)
        pieces.append(start == 0 ? line : line.mid(start));
    return pieces;
}

void CModelTextCache::doReset()
{
    WriteLock lock(m_mutex);
    resetLocked();
}

// Rebuilds the pieces under the current settings. Pieces of a line are neighbours in the queue, so
// a run of equal group numbers is joined and split afresh, keeping its type and group. A line
// whose first pieces were dropped is rebuilt from the rest.
void CModelTextCache::resetLocked()
{
    std::deque<LogTextPtr> old;
    old.swap(m_lstData);
    size_t i = 0;
    while (i < old.size()) {
        const LogTextData& head = *old[i];
        size_t end = i + 1;
        while (end < old.size() && old[end]->iGroup == head.iGroup)
            ++end;
        QString joined = head.strText;
        for (size_t j = i + 1; j < end; ++j)
            joined += old[j]->strText;
        for (const QString& piece : getSplitSize(joined))
            m_lstData.push_back(boost::make_shared<LogTextData>(LogTextData{piece, head.iType, head.iGroup}));
        i = end;
    }
}

// Measures a character on first use and remembers it. Surrogate pairs go in a map by code point,
// others in pages of 256 made on demand: U+4E2D is slot 0x2D of page 0x4E.
qreal CModelTextCache::charWidthLocked(const QString& line, int i, int n)
{
    if (n == 2) {
        const uint code = QChar::surrogateToUcs4(line.at(i), line.at(i + 1));
        auto found = m_mapWideCharWidths.constFind(code);
        if (found == m_mapWideCharWidths.constEnd())
            found = m_mapWideCharWidths.insert(code, m_fontMetrics.horizontalAdvance(line.mid(i, 2)));
        return found.value();
    }
    const ushort code = line.at(i).unicode();
    std::unique_ptr<std::array<float, 256>>& page = m_arrWidthPages[code >> 8];
    if (!page) {
        page = std::make_unique<std::array<float, 256>>();
        page->fill(-1.0f);
    }
    float& width = (*page)[code & 0xFF];
    // A negative slot means not yet measured. Results are raised to at least 0, or a negative one
    // would be measured again on each call.
    if (width < 0)
        width = static_cast<float>(std::max<qreal>(0, m_fontMetrics.horizontalAdvance(line.at(i))));
    return width;
}

qreal CModelTextCache::lineWidthLocked(const QString& line)
{
    const int length = line.size();
    qreal width = 0;
    for (int i = 0; i < length;) {
        const int n = charUnits(line, i);
        width += charWidthLocked(line, i, n);
        i += n;
    }
    return width;
}

} // namespace WN
