#pragma once
// A short message shown beside a widget for a few seconds, without blocking:
// showTip() returns at once and the tip hides itself (or on a click, or when
// another tip replaces it). One tip shows at a time.
//
// The arguments of showTip():
//   - alignment: Qt::Alignment bits placing the tip against its anchor:
//     Qt::AlignTop above it, Qt::AlignBottom (or no vertical bit) below it,
//     Qt::AlignVCenter over its middle; Qt::AlignLeft lines the left edges
//     up, Qt::AlignRight the right edges, otherwise the tip is centred.
//     64 is below and centred, 65 below and left-aligned.
//   - iSeconds: how long it stays (3 s when not positive).
//   - level: ETipLevel, the colour of its frame (out-of-range levels are info).
//   - iMaxWidth: longer texts wrap at this width in pixels (no limit when not
//     positive).
// A tip without an anchor is recorded but not shown. Every tip asked for is
// recorded, so tests read what was shown last. GUI thread only.
//
// A control that keeps a tip of its own builds one on its anchor
// (CMessageTip(anchor, iSeconds, iMaxWidth, bHideOnClick): the defaults of
// its later tips) and shows texts with the member showTip, whose time is in
// milliseconds; it is deleted with its anchor. Its tips are recorded too.

#include "basewidget/BaseWidget.h"
#include "utils/WnPlatformExport.h"

#include <QPointer>
#include <QString>

class QTimer;

namespace QY {

enum ETipLevel {
    TipLevelInfo = 0,
    TipLevelSuccess = 1,
    TipLevelWarning = 2,
    TipLevelError = 3,
};

struct STTipRecord {
    QString strText;
    QPointer<QWidget> pAnchor;
    int iAlignment = 0;
    int iSeconds = 0;
    int iLevel = 0;
    int iMaxWidth = 0;
};

class WNPLATFORM_EXPORT CMessageTip : public CBaseWidget
{
public:
    static void showTip(QWidget* anchor, const QString& text, int alignment, int iSeconds, int level, int iMaxWidth);

    // A tip window owned by anchor. Non-positive times and widths in showTip
    // take iSeconds and iMaxWidth; bHideOnClick: a click on the tip hides it.
    CMessageTip(QWidget* anchor, int iSeconds, int iMaxWidth, bool bHideOnClick);
    // Shows this tip against anchor for iMilliseconds (the default seconds
    // when not positive); bHideOnClick as in the constructor. No anchor:
    // recorded and hidden.
    void showTip(QWidget* anchor, int alignment, const QString& text, int iMilliseconds, int level, int iMaxWidth,
                 bool bHideOnClick);
    static void hideTip();
    // The tip window on screen or last shown (null before the first tip or
    // after its anchor's window went away).
    static CMessageTip* currentTip();

    static STTipRecord lastTip();
    static int tipCount();
    static void clearTipRecords();

    const QString& text() const { return m_strText; }
    int level() const { return m_iLevel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit CMessageTip(QWidget* window);
    static void record(QWidget* anchor, const QString& text, int alignment, int iSeconds, int level, int iMaxWidth);
    void present(QWidget* anchor, const QString& text, int alignment, int iMilliseconds, int level, int iMaxWidth);
    QRect textRect() const;

    QString m_strText;
    int m_iLevel = 0;
    int m_iDefaultSeconds = 0;
    int m_iDefaultMaxWidth = 0;
    bool m_bHideOnClick = true;
    QTimer* m_pHideTimer;
};

} // namespace QY
