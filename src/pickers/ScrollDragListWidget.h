#pragma once
// The trader combo's priority list: a draggable list of keys beside a
// vertical scroll bar (no focus, 15 wide) that shows only while the entries
// are taller than the widget.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "compositewidget/DragableList.h"

class QScrollBar;

namespace WN {

// An entry of the priority list, without the drag handle.
class WNCONTROLS_AUTOTEST_EXPORT CDragableListSubItem : public QY::CDragableListItem
{
    Q_OBJECT
public:
    CDragableListSubItem(int index, const QString& text, int auxWidth, QWidget* parent);
};

class WNCONTROLS_AUTOTEST_EXPORT CTraderDragableList : public QY::CDragableList
{
    Q_OBJECT
public:
    explicit CTraderDragableList(QWidget* parent);
    // Ends a drag, deletes every entry and lays the empty list out.
    void clearItems();
};

class WNCONTROLS_AUTOTEST_EXPORT CScrollDragListWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    explicit CScrollDragListWidget(QWidget* parent);

    CTraderDragableList* list() const { return m_pList; }
    QScrollBar* scrollBar() const { return m_pScrollBar; }
    bool isScrollBarShown() const { return m_bScrollBarShown; }
    // Shows the bar exactly when the entries are taller than size: then its
    // range is 0 .. total − height, its page the height and its value kept
    // within; hidden, its value is 0.
    void updateScrollBar(QSize size);

protected slots:
    void verticalScrollValue(int nValue);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CTraderDragableList* m_pList;
    QScrollBar* m_pScrollBar;
    bool m_bScrollBarShown = false;
};

} // namespace WN
