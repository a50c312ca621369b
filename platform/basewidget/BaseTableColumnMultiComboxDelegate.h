#pragma once
// A column of several combo boxes per row (BaseTableColumnMultiCellBaseDelegate.h).
// Every sub-cell of a row offers the row's items (setItems: texts with their
// data by place; a missing data is an invalid QVariant) and shows either its
// current item's text or a free text.
//
// - setCurItem(key, text, cell, index): with index inside the row's items,
//   that item becomes the sub-cell's current one and its text shows (text is
//   not read); with any other index no item is current and text shows.
// - setItemText(key, text, cell): text shows; the current item becomes the
//   first item of that text, or none.
// - setItems keeps each sub-cell's current item where it still exists.
//   maxVisible: how many entries the drop-down shows before it scrolls (0
//   or less: all).
// - getItemData fills out with the current item's data of every sub-cell
//   (an invalid QVariant where none is current).
//
// A left click (press and release on one sub-cell) opens the drop-down
// under the sub-cell, the current item ticked. Choosing another entry makes
// it current and delivers BaseEventComboIndexChanged (72) with a = the
// column, b = the entry's index, text = the row key (UTF-8) and data -> an
// STCellEdit (row, column, the entry's text, the sub-cell), the last thing
// the choice does. Choosing the current entry changes nothing. The
// drop-down never blocks (popup, not exec) and goes with the delegate.

#include "basewidget/BaseTableColumnMultiCellBaseDelegate.h"
#include "utils/WnPlatformExport.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QMenu;

namespace QY {

class WNPLATFORM_EXPORT CBaseTableColumnMultiComboxDelegate : public CBaseTableColumnMultiCellBaseDelegate
{
public:
    CBaseTableColumnMultiComboxDelegate(int column, int cells, CEventDeliverer* pOwner);
    ~CBaseTableColumnMultiComboxDelegate() override;

    void setItems(const std::string& key, const QStringList& items, const QVector<QVariant>& datas, int maxVisible,
                  bool bUpdate = true);
    QStringList items(const std::string& key) const;
    void setCurItem(const std::string& key, const QString& text, int cell, int index, bool bUpdate = true);
    // The sub-cell's current item; -1 for none.
    int curItem(const std::string& key, int cell) const;
    void getItemData(const std::string& key, QVector<QVariant>& out);
    void setItemText(const std::string& key, const QString& text, int cell, bool bUpdate = true) override;

    // The drop-down while it is open, else null.
    QMenu* openMenu() const;
    void closeMenu();

    void clear() override;
    void handlePress(const std::string& key, QRect rect, QMouseEvent* pEvent, int row) override;
    void handleRelease(const std::string& key, QRect rect, QMouseEvent* pEvent, int row) override;

protected:
    void paintSubCell(QPainter* pPainter, const QRect& rect, const std::string& key, int cell, bool bSelected) override;

private:
    struct STChoices {
        QStringList items;
        QVector<QVariant> datas;
        int iMaxVisible = 0;
        // Per sub-cell; -1 for none.
        QVector<int> current;
    };
    STChoices& choices(const std::string& key);
    void choose(const std::string& key, int row, int cell, int index);

    std::unordered_map<std::string, STChoices> m_mapChoices;
    std::string m_strPressedKey;
    int m_iPressedCell = -1;
    QPointer<QMenu> m_pMenu;
};

} // namespace QY
