#pragma once
// Shared pieces of the log cache and log view tests: a cache whose batches
// and rebuilds a test runs on its own thread, the log font's character
// widths, and the stored pieces as plain lists.

#include "recordtables/ModelTextCache.h"

#include "uiresource/UiResource.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QVector>

#include <boost/thread/locks.hpp>

#include <string>
#include <vector>

namespace wntest {

// Runs batches and rebuilds synchronously; lock() holds the cache's lock as a
// reader would, so that a test can keep the worker waiting.
class CTestTextCache : public WN::CModelTextCache
{
public:
    using WN::CModelTextCache::doData;
    using WN::CModelTextCache::doReset;

    QStringList splitSize(const QString& line)
    {
        boost::unique_lock<boost::shared_mutex> lock(m_mutex);
        return getSplitSize(line);
    }
    boost::shared_lock<boost::shared_mutex> readLock() const { return boost::shared_lock<boost::shared_mutex>(m_mutex); }
};

inline QFontMetricsF logFontMetrics()
{
    return QFontMetricsF(QY::CUiResource::instance()->font(QStringLiteral("fnt_output_log_text")));
}

// The width of text as the sum of its characters' advances (a surrogate pair
// is one character).
inline qreal summedWidth(const QFontMetricsF& metrics, const QString& text)
{
    qreal width = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            width += metrics.horizontalAdvance(text.mid(i, 2));
            ++i;
        } else {
            width += metrics.horizontalAdvance(text.at(i));
        }
    }
    return width;
}

// Texts as UTF-8, so that a failing check prints them readably.
using Texts = std::vector<std::string>;

inline std::string u8(const QString& text)
{
    return text.toStdString();
}

inline Texts u8(const QStringList& list)
{
    Texts out;
    for (const QString& text : list)
        out.push_back(text.toStdString());
    return out;
}

inline Texts pieceTexts(const WN::CModelTextCache& cache)
{
    Texts out;
    for (const WN::CModelTextCache::LogTextPtr& piece : cache.getDataRange(0, cache.getDataSize()))
        out.push_back(piece->strText.toStdString());
    return out;
}

inline QVector<int> pieceGroups(const WN::CModelTextCache& cache)
{
    QVector<int> out;
    for (const WN::CModelTextCache::LogTextPtr& piece : cache.getDataRange(0, cache.getDataSize()))
        out << piece->iGroup;
    return out;
}

} // namespace wntest
