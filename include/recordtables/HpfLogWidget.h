#pragma once
// A read-only, custom-painted view of log output.
//
// The host appends text with dataCallBack, from any thread; the view's text
// cache (CModelTextCache) splits it and, while wrapping is on, wraps it to
// the view's width on its own worker thread. A 100 ms timer notices new text
// and redraws: the newest lines show at the bottom and the view follows the
// tail until the user scrolls away from the end (scrolling back to the end,
// or clearing, resumes following). Rows are 20 px high; the text starts 5 px
// from the left edge.
//
// The user selects one display line with a click (all of them with Ctrl+A
// or "全选"), copies with Ctrl+C or a double click, scrolls with the bars,
// the wheel, the arrow and page keys and Ctrl+Home / Ctrl+End, and switches
// wrapping ("自动换行") or clears ("清空") in the context menu. findText
// highlights a text until the next search. Everything is drawn into an
// off-screen pixmap, which paintEvent only copies. The view raises no event;
// it takes EventScrollBarMoved from its own bars (a = 0 vertical, 1
// horizontal). GUI thread, except dataCallBack.

#include "foundation/WnExport.h"
#include "recordtables/ModelTextCache.h"

#include "basewidget/BaseWidget.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <boost/shared_ptr.hpp>

class QColor;
class QFont;
class QKeyEvent;
class QPainter;
class QTimer;

namespace QY {
class CStandScrollBar;
}

namespace WN {

class WNCONTROLS_EXPORT CHpfLogWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    explicit CHpfLogWidget(int id = 0, QWidget* parent = nullptr);
    ~CHpfLogWidget() override;

    // Any thread: hands the text to the cache and returns; the next timer
    // tick shows it.
    void dataCallBack(const QString& text, int type);
    // Empties the view and follows new text again; the redraw comes with
    // the next timer tick.
    void clear();
    void reDrawGraph();
    // Highlights every occurrence of text (case-sensitive), also one that
    // wrapping split across two display lines, and scrolls to the first one
    // below the view; true when there is one. An empty text removes the
    // highlights. Later text is not searched until the next call.
    bool findText(const QString& text);

    boost::shared_ptr<CModelTextCache> getCache() const { return m_pCache; }

    void themeChanged() override;
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected slots:
    void slotTimeout();
    void slotClear(bool checked);
    void slotSelectAll(bool checked);
    void slotCopySelect(bool checked);
    void slotAutoLine(bool checked);

protected:
    void initDraw();
    void createUi();
    void resetLayout();
    void updateScroll();
    void drawBackground(const QRect& r);
    void drawGraph(QPainter* p);
    void onCopySelect();
    void handleModifierKey(QKeyEvent* e);

    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // (x, width) of every highlighted occurrence, by (group, piece text).
    using MatchMap = QMap<QPair<int, QString>, QList<QPair<int, int>>>;

    int topMargin() const;
    bool currentRowVisible() const;

    static constexpr int kLineHeight = 20;
    static constexpr int kMargin = 5;

    boost::shared_ptr<CModelTextCache> m_pCache;
    QY::CStandScrollBar* m_pVScrollBar = nullptr;
    QY::CStandScrollBar* m_pHScrollBar = nullptr;
    QPixmap m_pixmap;
    QTimer* m_pTimer = nullptr;
    int m_iId;
    int m_iTextWidth = 0;
    QRect m_rcView;
    int m_iLineCount = 0;
    int m_iVisibleRows = 0;
    int m_iFirstRow = 0;
    bool m_bFollowTail = true;
    int m_iCurrentRow = -1;
    bool m_bSelectAll = false;
    int m_iContentWidth = 0;
    // The widest source line with the margins on both sides, so that its end
    // can be scrolled into view.
    int m_iWidestLine = 0;
    int m_iHOffset = 0;
    const QColor* m_pTextColor = nullptr;
    const QColor* m_pSelectColor = nullptr;
    const QColor* m_pMatchColor = nullptr;
    const QFont* m_pFont = nullptr;
    QString m_strSearch;
    MatchMap m_mapMatches;
};

} // namespace WN
