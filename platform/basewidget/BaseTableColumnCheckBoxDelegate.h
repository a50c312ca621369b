#pragma once
// A check-box column: each row may show a check box that the user ticks and
// unticks with a click. It serves the framework table and the ordinary
// tables alike (rows by their key as the table hands it).
//
// A row shows a box once a setter has named it: setItemVisible,
// setItemEnabled, or setItemChecked with bCreate; a new row's box is visible,
// enabled and unticked. An unknown row draws nothing, ignores the mouse and
// answers false to the queries, which never create it. bUpdate asks the
// table to repaint the column (EventColumnRepaint, 58). The setters deliver
// nothing else.
//
// A left press and release on a visible, enabled box toggles it and
// delivers EventRowCheckToggled (226) with a 0, b = 1 now ticked or 0 now
// unticked, text = the row key (UTF-8), to the owner (its table). That is
// the last thing the click does: the receiver may clear and reload the
// table, or drop the delegate. A disabled box shows the images' "_d" look
// ("ic_img_checkbox_checked", "ic_img_checkbox_unchecked"). The box is
// centred in its cell; the table paints only the cell's background beneath.

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "utils/WnPlatformExport.h"

#include <QRect>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace QY {

class WNPLATFORM_EXPORT CBaseTableColumnCheckBoxDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    CBaseTableColumnCheckBoxDelegate(int column, CEventDeliverer* pOwner);
    // A copy shares the owner and the column and copies the rows.
    CBaseTableColumnCheckBoxDelegate(const CBaseTableColumnCheckBoxDelegate& other);
    ~CBaseTableColumnCheckBoxDelegate() override;

    void setItemVisible(const std::string& key, bool bVisible, bool bUpdate = true);
    void setItemEnabled(const std::string& key, bool bEnabled, bool bUpdate = true);
    // bCreate false changes only a row already known.
    void setItemChecked(const std::string& key, bool bChecked, bool bUpdate = true, bool bCreate = true);
    bool itemVisible(const std::string& key) const;
    bool itemEnabled(const std::string& key) const;
    bool itemChecked(const std::string& key) const;
    bool hasItem(const std::string& key) const;
    void removeItem(const std::string& key);
    // The keys of the ticked rows, in no particular order.
    std::vector<std::string> checkedKeys() const;
    // Where a row's box was last painted (null before).
    QRect itemRect(const std::string& key) const;

    // Forgets every row.
    void clear() override;
    // "" for every row: the box is the cell.
    QString getText(const std::string& key) override;
    int getAdjustedWidth() override;
    void handlePaint(const std::string& key, QRect rect, QPainter* pPainter, bool bSelected) override;
    void handlePress(const std::string& key, QRect rect, QMouseEvent* pEvent, int row) override;
    void handleRelease(const std::string& key, QRect rect, QMouseEvent* pEvent, int row) override;
    bool isDrawTextSelf() override;

private:
    struct STItem {
        bool bVisible = true;
        bool bEnabled = true;
        bool bChecked = false;
        QRect rect;
    };
    const STItem* find(const std::string& key) const;
    void changed(bool bUpdate);

    std::unordered_map<std::string, STItem> m_mapItems;
    std::string m_strPressedKey;
    // Cleared by the destructor, so that a delivery can tell it outlived us.
    std::shared_ptr<bool> m_pAlive;
};

} // namespace QY
