#pragma once
// A column delegate that paints a progress per row: the host fills one item
// per row key (done, total and flags) and the delegate paints a groove, a
// bar of done / total along it and the text done/total over it.
//
// Items are held by the 64-bit hash of the row key (utils::hash); a row
// without an item, or whose item is not visible, stays blank. With the
// state-colour switch on, the bar tells the item's failure flag (the keys
// "ic_clr_progress_failed" and "ic_clr_progress_succeeded"); off, the bar
// takes "clr_task_progress_background". Subclasses paint their own form and
// read the items through findItem. Copies share the owner and the column and
// copy the items.

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "utils/WnPlatformExport.h"

#include <QVariant>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace QY {

// done / total bounded to [0, 1]; 0 when either is not a finite number or
// the no-value marker (the largest double), or the total is not above 0. A
// bar never runs past its cell.
WNPLATFORM_EXPORT double progressFraction(double done, double total);

class WNPLATFORM_EXPORT CBaseTableColumnProgressWidgetDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    struct STProgressItem {
        QVariant total = 0.0;
        QVariant done = 0.0;
        bool bVisible = true;
        // The execution has ended; the host's to set, not painted apart.
        bool bFinished = false;
        bool bFailed = false;
        // The precision of a done/total text made of doubles.
        int iDecimals = 2;
    };

    CBaseTableColumnProgressWidgetDelegate(int column, CEventDeliverer* pOwner);
    ~CBaseTableColumnProgressWidgetDelegate() override;

    // Makes the row's item (the defaults above) when it has none.
    void setItem(const std::string& key, const STProgressItem& item);
    void setProgress(const std::string& key, const QVariant& done, const QVariant& total);
    void setItemVisible(const std::string& key, bool bVisible);
    void setItemFinished(const std::string& key, bool bFinished);
    void setItemFailed(const std::string& key, bool bFailed);
    void setItemDecimals(const std::string& key, int decimals);
    void removeItem(const std::string& key);
    // Null for a row without an item.
    const STProgressItem* item(const std::string& key) const;
    int itemCount() const { return static_cast<int>(m_mapItems.size()); }

    bool isStateColor() const { return m_bStateColor; }
    void setStateColor(bool bOn);

    // Drops every item.
    void clear() override;
    // The item's done/total ("" without a visible item).
    QString getText(const std::string& key) override;
    int getAdjustedWidth() override;
    void handlePaint(const std::string& key, QRect rect, QPainter* pPainter, bool bSelected) override;
    bool isDrawTextSelf() override;

protected:
    const STProgressItem* findItem(std::uint64_t keyHash) const;
    // done/total: doubles with the item's decimals when both hold doubles,
    // else whole numbers.
    static QString progressText(const STProgressItem& item);
    // The bar colour's key for an item, by the state-colour switch.
    QString barColorKey(const STProgressItem& item) const;

private:
    STProgressItem& itemOf(const std::string& key);
    void changed();

    std::unordered_map<std::uint64_t, STProgressItem> m_mapItems;
    bool m_bStateColor = false;
};

} // namespace QY
