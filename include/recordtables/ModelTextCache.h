#pragma once
// The text store behind the log view.
//
// Producers hand text to dataCallBack from any thread. The cache cuts it at
// every "\n" into source lines, wraps each line to the split width (pixels,
// measured in the font of "fnt_output_log_text" as it was when the cache was
// made) while wrapping is on, and keeps the resulting display lines, the
// pieces, oldest first. Every source line takes the next number of one
// counter shared by all caches (the first line ever gets 1); its pieces carry
// that number as their group.
//
// Before each new piece the oldest go while more than 50 000 are stored, so a
// batch leaves at most 50 001 (also after a rewrap to a narrow width has
// raised the count).
//
// Threads: each cache owns one worker thread that runs the posted jobs one
// at a time, in the order posted. The GUI thread changes the wrapping
// (clear, setSplitWidth, setAutoLine); any thread reads. One reader/writer
// lock guards the pieces, the split width and the wrap flag; a batch takes
// it once, however many lines it holds. A stored piece never changes (a
// rebuild makes new ones), so a piece handed out stays valid on any thread.
// The dirty flag is set at the end of every batch, clear and destruction and
// taken with one atomic exchange, so a batch that ends meanwhile is never
// missed.
//
// Made with boost::make_shared and held by boost::shared_ptr: every queued
// job holds the cache, so the cache may outlive its view until those jobs
// have run, and its last owner may be a job on the worker itself. The job
// queue and the thread live in a context that the thread co-owns: the
// destructor stops the queue and waits for the thread, or, when it runs on
// that thread, lets the thread end on its own.

#include "foundation/WnExport.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <array>
#include <atomic>
#include <deque>
#include <memory>

namespace WN {

// One display line.
struct LogTextData {
    QString strText; // the piece's characters, without a line break
    int iType = 0;   // the producer's value, stored and never read
    int iGroup = 0;  // the number of the source line the piece came from
};

class WNCONTROLS_EXPORT CModelTextCache : public boost::enable_shared_from_this<CModelTextCache>
{
public:
    using LogTextPtr = boost::shared_ptr<LogTextData>;

    // Starts the worker thread, which idles until text comes.
    CModelTextCache();
    ~CModelTextCache();
    CModelTextCache(const CModelTextCache&) = delete;
    CModelTextCache& operator=(const CModelTextCache&) = delete;

    // Any thread: queues the text for the worker and returns at once. A cache
    // that no shared_ptr owns stores the text on the calling thread instead.
    void dataCallBack(const QString& text, int type);
    // Removes every piece.
    void clear();

    int getDataSize() const;
    // The piece at index (0 the oldest); null outside 0 .. getDataSize() - 1.
    LogTextPtr getData(int index) const;
    // Up to count pieces from index first on, read under one lock, so that
    // a batch trimming meanwhile cannot shift a row between two reads.
    QVector<LogTextPtr> getDataRange(int first, int count) const;
    // Appends the stored text to text: the pieces of one source line joined,
    // source lines separated by one "\n" (none before the first or after the
    // last).
    void getAllText(QString& text) const;

    // A width above 100 that differs from the current one is stored and, when
    // wrapping is on, the pieces are wrapped again; anything else is ignored.
    void setSplitWidth(int width);
    int getSplitWidth() const;
    // Switches wrapping and rebuilds the pieces; the same state does nothing.
    // Blank source lines vanish while wrapping is on and do not come back.
    void setAutoLine(bool bOn);
    bool isAutoLine() const;

    // Whether the pieces changed since the last call; clears the flag.
    bool takeDirty();
    // The widest source line stored since construction or the last clear, in
    // pixels of the cache's font (wrapping on or off).
    int getWidestLine() const;

    // Waits until every job queued before the call has run: true when they
    // have, false when timeoutMs passed first or when called on the worker
    // (which would wait for itself). For a producer that must see its text
    // stored before reading, and for tests.
    bool waitForJobs(int timeoutMs) const;

    static constexpr int kMaxCount = 50000;

protected:
    // Worker: splits a batch, wraps every line and appends the pieces.
    void doData(const QString& text, int type);
    // The pieces of one source line with the current split width and wrap
    // flag; the caller holds the lock.
    QStringList getSplitSize(const QString& line);
    // Rebuilds every piece with the current split width and wrap flag.
    void doReset();

    // Guards the pieces, the split width and the wrap flag: doData, doReset,
    // clear and the destructor hold it alone, the readers share it.
    mutable boost::shared_mutex m_mutex;

private:
    struct STWorker;

    void resetLocked();
    // The advance of the character at line[i] (n UTF-16 units), measured
    // once per character for the cache's life (its metrics never change).
    // Advances are kept unrounded: a sum of rounded ones drifts from the
    // width the line is drawn with.
    qreal charWidthLocked(const QString& line, int i, int n);
    qreal lineWidthLocked(const QString& line);

    std::deque<LogTextPtr> m_lstData;
    std::atomic<bool> m_bDirty{false};
    bool m_bAutoLine = false;
    std::shared_ptr<STWorker> m_pWorker;
    int m_iSplitWidth = -1;
    std::atomic<int> m_iWidestLine{0};
    QFontMetricsF m_fontMetrics;
    // Advances of the Basic Multilingual Plane in pages of 256 characters
    // (negative: not measured yet); characters beyond it go through the map.
    std::array<std::unique_ptr<std::array<float, 256>>, 256> m_arrWidthPages;
    QHash<uint, qreal> m_mapWideCharWidths;
};

} // namespace WN
