#pragma once
// The terminal's tab control: a header row of tab pages (titles) above the
// page widgets, one page shown at a time. A press on a tab page runs the
// virtual activateTab(); derived controls that keep widgets of their own
// above the pages raise them again there. Extra buttons sit after the tab
// pages in the header, and their clicks climb on to the host as
// BaseEventButtonClicked (5) with a = the button's id.
//
// Sizes: the header is "ic_siz_tab_header_height" high; a tab page is its
// title's width plus padding unless the host fixed its width.

#include "basewidget/BaseWidget.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>

namespace QY {

class WNPLATFORM_EXPORT CStandardTabControl : public CBaseWidget
{
    Q_OBJECT
public:
    explicit CStandardTabControl(QWidget* parent = nullptr);

    // Adds a page (reparented here) with its title; the first page becomes
    // the current one. Returns its index; -1 for a null page.
    int addTab(QWidget* page, const QString& title);
    int tabCount() const { return m_lstPages.size(); }
    int currentIndex() const { return m_iCurrent; }
    QWidget* page(int index) const;
    QString tabText(int index) const;

    // Shows the page of index (out of range: nothing).
    virtual void activateTab(int index);

    // The width of each tab page of the header, in order.
    QVector<int> tabPageWidths() const;
    int tabPageWidth(int index) const;
    // Fixes a tab page's width; 0 or less gives it back its own.
    void setTabPageWidth(int index, int width);
    int headerHeight() const;

    // Places button (reparented here) after the tab pages and the extra buttons before it.
    void addExtraButton(QWidget* button);

signals:
    void sigTabActivated(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    // Index of the tab page under pos, -1 when none.
    int tabAt(const QPoint& pos) const;
    void layoutContent();

private:
    // Guarded: a host may delete a page; its tab page stays, empty.
    QList<QPointer<QWidget>> m_lstPages;
    QStringList m_lstTitles;
    QVector<int> m_vecFixedWidths;
    QList<QPointer<QWidget>> m_lstExtraButtons;
    int m_iCurrent = -1;
};

} // namespace QY
