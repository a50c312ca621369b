#pragma once
// A list of entries of one height, stacked from the top, that the user puts
// in another order by dragging: a left press on an entry and a move of a few
// pixels lift it, it follows the pointer, and the release drops it into the
// slot under the pointer (the entries between move up or down a slot).
//
// Entries: CDragableListItem, handed to addItem (reparented, owned). The
// entry list (itemList) is in slot order and may hold empty slots (null),
// which lay out as gaps. Each entry makes an auxiliary child widget at its
// right, a drag handle of the width given to it; subclasses may hide it.
// Looks: "clr_dragable_item_bg", "clr_dragable_item_text",
// "clr_dragable_item_border", the handle "img_dragable_handle"; the height
// "siz_dragable_item_height".
//
// Scrolling: setScrollPosition(y) shows the entries from y pixels down
// (clamped to what the entries take beyond the list's height).

#include "basewidget/BaseWidget.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace QY {

// What an entry carries.
class WNPLATFORM_EXPORT CDragableListItemData
{
public:
    CDragableListItemData() = default;
    explicit CDragableListItemData(const QString& text)
        : m_strText(text)
    {
    }
    const QString& text() const { return m_strText; }
    void setText(const QString& text) { m_strText = text; }

private:
    QString m_strText;
};

class WNPLATFORM_EXPORT CDragableListItem : public CBaseWidget
{
    Q_OBJECT
public:
    // index: the entry's place when made; text: what it shows; auxWidth:
    // the width of its auxiliary child widget.
    CDragableListItem(int index, const QString& text, int auxWidth, QWidget* parent = nullptr);

    int index() const { return m_iIndex; }
    const QString& text() const { return m_strText; }
    void setData(const CDragableListItemData& data) { m_data = data; }
    const CDragableListItemData& data() const { return m_data; }

protected:
    // The drag handle at the right, made with the entry.
    QWidget* auxiliaryWidget() const { return m_pAuxiliary; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_iIndex;
    QString m_strText;
    CDragableListItemData m_data;
    QWidget* m_pAuxiliary;
};

class WNPLATFORM_EXPORT CDragableList : public CBaseWidget
{
    Q_OBJECT
public:
    explicit CDragableList(QWidget* parent = nullptr);

    // Appends an entry in a new slot at the end.
    void addItem(CDragableListItem* pItem);
    QList<CDragableListItem*> itemList() const { return m_lstItems; }
    int itemHeight() const;
    // What the slots take: their number × the entry height.
    int totalHeight() const;
    void setScrollPosition(int y);
    int scrollPosition() const { return m_iScroll; }
    // Places the entries in their slots for a list of this size.
    void resetLayout(QSize size);

protected:
    // The drag in progress (none: a null entry).
    struct STDragState {
        CDragableListItem* pItem = nullptr;
        int iFromSlot = -1;
        QPoint ptPress;
        bool bLifted = false;
    };
    STDragState m_drag;
    QList<CDragableListItem*> m_lstItems;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int slotAt(int y) const;
    int m_iScroll = 0;
};

} // namespace QY
