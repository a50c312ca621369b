/*
 * Gives each sub-cell of a row a drop-down over the row's shared item list. A press records the
 * row key and sub-cell, a release on the same place builds the menu, and a triggered entry ends in
 * choose, which stores the choice and delivers it. The current indexes kept here and the shown
 * texts kept by the base class are separate stores, so whatever changes one has to keep the other
 * in step: painting reads the texts, getItemData the indexes.
 */
#include "basewidget/BaseTableColumnMultiComboxDelegate.h"

#include "basewidget/BaseTableView.h"
#include "basewidget/HpfTableTypes.h"
#include "basewidget/Image.h"
#include "basewidget/Menu.h"
#include "uievent/BaseEventId.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace QY {

namespace {
const QString kArrow = QStringLiteral("ic_img_combox_arrow");
const QString kBorder = QStringLiteral("clr_combox_border");
const QString kFace = QStringLiteral("clr_combox_bg");
const QString kText = QStringLiteral("clr_text_default");
} // namespace

CBaseTableColumnMultiComboxDelegate::CBaseTableColumnMultiComboxDelegate(int column, int cells,
                                                                         CEventDeliverer* pOwner)
    : CBaseTableColumnMultiCellBaseDelegate(column, cells, pOwner)
{
}

CBaseTableColumnMultiComboxDelegate::~CBaseTableColumnMultiComboxDelegate()
{
    // The menu has no parent to delete it and its actions capture this, so it has to be closed
    // before the delegate's members go.
    closeMenu();
}

CBaseTableColumnMultiComboxDelegate::STChoices& CBaseTableColumnMultiComboxDelegate::choices(const std::string& key)
{
    STChoices& row = m_mapChoices[key];
    if (row.current.size() != cellCount())
        row.current.resize(cellCount());
    return row;
}

void CBaseTableColumnMultiComboxDelegate::setItems(const std::string& key, const QStringList& items,
                                                   const QVector<QVariant>& datas, int maxVisible, bool bUpdate)
{
    STChoices& row = choices(key);
    // Has to be judged before items and datas are assigned. Entries that resize adds to current
    // are 0, which would name the first item, so a row met for the first time is set to -1 in the
    // loop.
    const bool bNew = row.items.isEmpty() && row.datas.isEmpty() && !hasItem(key);
    row.items = items;
    row.datas = datas;
    row.iMaxVisible = maxVisible;
    QVector<QString>& shown = texts(key);
    for (int cell = 0; cell < cellCount(); ++cell) {
        int& current = row.current[cell];
        if (bNew)
            current = -1;
        // The current item is kept by position, not by text. With index 3 and a new list of two
        // items the index drops to -1 and the text shown so far stays as free text; index 1
        // survives and takes the new second item's text.
        if (current >= items.size())
            current = -1;
        if (current >= 0)
            shown[cell] = items[current];
    }
    changed(bUpdate);
}

QStringList CBaseTableColumnMultiComboxDelegate::items(const std::string& key) const
{
    const auto it = m_mapChoices.find(key);
    return it == m_mapChoices.end() ? QStringList() : it->second.items;
}

void CBaseTableColumnMultiComboxDelegate::setCurItem(const std::string& key, const QString& text, int cell,
                                                     int index, bool bUpdate)
{
    // Tested before choices is called, so a bad sub-cell does not create an entry for the row.
    if (!validCell(cell))
        return;
    STChoices& row = choices(key);
    const bool bItem = index >= 0 && index < row.items.size();
    row.current[cell] = bItem ? index : -1;
    texts(key)[cell] = bItem ? row.items[index] : text;
    changed(bUpdate);
}

int CBaseTableColumnMultiComboxDelegate::curItem(const std::string& key, int cell) const
{
    const auto it = m_mapChoices.find(key);
    if (it == m_mapChoices.end() || !validCell(cell))
        return -1;
    // A const lookup cannot grow the vector as choices does, so a place it lacks reads as -1.
    return it->second.current.value(cell, -1);
}

void CBaseTableColumnMultiComboxDelegate::getItemData(const std::string& key, QVector<QVariant>& out)
{
    // A fresh vector drops what the caller passed in and gives one invalid value per sub-cell,
    // even for an unknown row.
    out = QVector<QVariant>(cellCount());
    const auto it = m_mapChoices.find(key);
    if (it == m_mapChoices.end())
        return;
    for (int cell = 0; cell < cellCount(); ++cell) {
        const int current = it->second.current.value(cell, -1);
        // datas may be shorter than items; value then returns an invalid QVariant instead of
        // reading past the end.
        if (current >= 0)
            out[cell] = it->second.datas.value(current);
    }
}

void CBaseTableColumnMultiComboxDelegate::setItemText(const std::string& key, const QString& text, int cell,
                                                      bool bUpdate)
{
    if (!validCell(cell))
        return;
    STChoices& row = choices(key);
    // indexOf gives -1 for an unknown text, the same marker as no current item. With items A, B, A
    // the text A selects index 0.
    row.current[cell] = row.items.indexOf(text);
    CBaseTableColumnMultiCellBaseDelegate::setItemText(key, text, cell, bUpdate);
}

void CBaseTableColumnMultiComboxDelegate::closeMenu()
{
    // The QPointer turns null by itself when Qt has already destroyed the menu. Deletion is
    // deferred because this can run from within the menu's own action, when a receiver of the
    // choice clears or destroys the delegate.
    if (m_pMenu) {
        m_pMenu->hide();
        m_pMenu->deleteLater();
    }
    m_pMenu = nullptr;
}

void CBaseTableColumnMultiComboxDelegate::clear()
{
    closeMenu();
    m_mapChoices.clear();
    // Without a pressed key, a release that follows finds no matching press and opens nothing.
    m_strPressedKey.clear();
    CBaseTableColumnMultiCellBaseDelegate::clear();
}

void CBaseTableColumnMultiComboxDelegate::handlePress(const std::string& key, QRect rect, QMouseEvent* pEvent, int)
{
    // Reset before the checks, so a press with another button or on a row without an item cancels
    // an earlier press.
    m_strPressedKey.clear();
    m_iPressedCell = -1;
    if (pEvent->button() != Qt::LeftButton || key.empty() || !hasItem(key))
        return;
    m_strPressedKey = key;
    m_iPressedCell = subCellAt(rect, pEvent->pos());
}

void CBaseTableColumnMultiComboxDelegate::handleRelease(const std::string& key, QRect rect, QMouseEvent* pEvent,
                                                        int row)
{
    // Taken over and reset first, so every early return below leaves no press pending for a later
    // release.
    const std::string pressed = m_strPressedKey;
    const int cell = m_iPressedCell;
    m_strPressedKey.clear();
    m_iPressedCell = -1;
    CBaseTableView* owner = table();
    if (pressed.empty() || pressed != key || cell < 0 || subCellAt(rect, pEvent->pos()) != cell || !owner)
        return;
    closeMenu();
    const STChoices& choice = choices(key);
    // Not a child of the view: a receiver of the choice may delete the table
    // while the menu is still handling the click.
    auto* menu = new CMenu;
    for (int i = 0; i < choice.items.size(); ++i) {
        QAction* action = menu->addAction(choice.items[i]);
        action->setCheckable(true);
        action->setChecked(i == choice.current.value(cell, -1));
        // The menu is the context object, so the connection ends with it. Key, row and sub-cell
        // are captured by value because the menu outlives this call.
        QObject::connect(action, &QAction::triggered, menu, [this, key, row, cell, i]() { choose(key, row, cell, i); });
    }
    // With entries 20 pixels high, 5 visible and 12 items the limit is 20 * 5 + 8 = 108 pixels. A
    // limit that is not below the item count leaves the height alone.
    if (choice.iMaxVisible > 0 && choice.iMaxVisible < choice.items.size() && !menu->actions().isEmpty())
        menu->setMaximumHeight(menu->actionGeometry(menu->actions().first()).height() * choice.iMaxVisible + 8);
    // However the menu closes, it deletes itself. Deferring that lets the entry that closed it
    // still emit triggered.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    m_pMenu = menu;
    const QRect sub = subCellRect(rect, cell);
    menu->popup(owner->tableView()->viewport()->mapToGlobal(sub.bottomLeft() + QPoint(0, 1)));
}

void CBaseTableColumnMultiComboxDelegate::choose(const std::string& key, int row, int cell, int index)
{
    STChoices& choice = choices(key);
    // The items may have been replaced while the menu was open, so the index is checked against
    // the present list.
    if (!validCell(cell) || index < 0 || index >= choice.items.size() || choice.current[cell] == index)
        return;
    choice.current[cell] = index;
    const QString text = choice.items[index];
    texts(key)[cell] = text;
    // The edit lives on the stack, so a receiver may use the pointer only during the delivery.
    // Index and text are stored before either event, and a false result from the first one returns
    // without touching the delegate again.
    STCellEdit edit{key, row, column(), text, cell};
    if (!deliverChecked(BaseEventColumnRepaint, column(), 0, QString(), nullptr))
        return;
    deliverEvent(BaseEventComboIndexChanged, column(), index, QString::fromStdString(key), &edit);
}

void CBaseTableColumnMultiComboxDelegate::paintSubCell(QPainter* pPainter, const QRect& rect,
                                                       const std::string& key, int cell, bool)
{
    const QRect face = paintFace(pPainter, rect, kBorder, kFace);
    const CImage arrow(kArrow);
    const QSize arrowSize = arrow.size();
    // The + 1 offsets QRect::right() being the last pixel inside. For a face from 0 to 99, padding
    // 4 and an arrow 10 wide, the arrow starts at 86 and ends at 95, and the text gets 86 - 8 = 78
    // pixels from 4 on.
    const QRect arrowRect(face.right() - kSubCellPadding - arrowSize.width() + 1,
                          face.top() + (face.height() - arrowSize.height()) / 2, arrowSize.width(), arrowSize.height());
    arrow.draw(*pPainter, arrowRect);
    const QRect textRect(face.left() + kSubCellPadding, face.top(),
                         arrowRect.left() - face.left() - 2 * kSubCellPadding, face.height());
    paintText(pPainter, textRect, kText, subCellText(key, cell), Qt::AlignLeft | Qt::AlignVCenter);
}

QMenu* CBaseTableColumnMultiComboxDelegate::openMenu() const
{
    return m_pMenu.data();
}

} // namespace QY
