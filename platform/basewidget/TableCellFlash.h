#pragma once
// The short highlight of a changed cell, for the tables of the base widget
// library (columns whose model says they flash on change).
//
// At each refresh the table tracks the texts of the flashing columns of the
// rows in sight (beginPass, track, endPass): a cell whose row was tracked at
// the previous pass too and whose text differs starts to flash. Rows out of
// sight are forgotten, so a row scrolled into sight does not flash for a
// change it had meanwhile. A flash ends by itself after durationMs(); the
// sigFlashEnded signal then asks the table to repaint. GUI thread only.

#include "utils/WnPlatformExport.h"

#include <QObject>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QTimer;

namespace QY {

class WNPLATFORM_EXPORT CTableCellFlash : public QObject
{
    Q_OBJECT
public:
    explicit CTableCellFlash(QObject* parent = nullptr);
    ~CTableCellFlash() override;

    // How long a flash lasts (500 ms); tests shorten it. 0 or less restores
    // the default.
    static int durationMs();
    static void setDurationMs(int ms);

    void beginPass();
    void track(const std::string& key, int column, const QString& text);
    void endPass();

    // Starts (or restarts) a cell's flash.
    void start(const std::string& key, int column);
    bool isFlashing(const std::string& key, int column) const;
    bool isEmpty() const { return m_mapExpiry.empty(); }
    // Ends every flash and forgets the tracked texts.
    void clear();

signals:
    void sigFlashEnded();

private:
    void onTimeout();
    void scheduleNext();

    using CCell = std::pair<std::string, int>;
    std::map<CCell, qint64> m_mapExpiry;
    // Texts of the last pass and of the pass running, by row key.
    std::unordered_map<std::string, std::vector<std::pair<int, QString>>> m_mapLast;
    std::unordered_map<std::string, std::vector<std::pair<int, QString>>> m_mapNext;
    QTimer* m_pTimer;
};

} // namespace QY
