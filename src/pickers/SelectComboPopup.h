#pragma once
// What the pop-ups of the multi-select combos share: a fixed 485 × 270
// floating window with its main list, the closing rule and the rule that
// places its table; for the pop-ups with a check column also the top row
// (the search edit, "全选" and "全不选") that starts the main list, the
// table with a check-box column 0, the search and the single-select switch.
//
// Placing the table (layoutTable, on every resize, on showing and after the
// single-select switch): with W × H the pop-up's size, T the title band, B
// the border and O the top offset, the table goes to x = B, y = T + O + B,
// width W − 2B, height H − 2B − T − O (in the pop-up's coordinates), bounded
// by a fixed size the table may have, and moved right or down where that
// spot lies left of or above the table's parent (a row inside the main list).
// The rule holds over the main list's own layout: a later layout pass that
// moves the table is undone.
//
// Closing: when the window is deactivated with the pointer outside it, it
// closes (it stays when the pointer is over it).
//
// Lifetime: releasePopup() is how an owning combo lets its pop-up go: at
// once, or, while the pop-up is inside handleEvent, hidden now and deleted
// after that event (the pop-up calls forgetOwner() first, so that it
// touches nothing of the owner any more).

#include "foundation/WnExport.h"

#include "dialog/FloatWidget.h"

#include "basewidget/HpfTableTypes.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <utility>
#include <vector>

#include <QPointer>
#include <QRect>

namespace QY {
class CBaseTableColumnCheckBoxDelegate;
class CLineEdit;
class CSimpleTextWidget;
class CStandardHpfTable;
class CWidgetList;
class IBaseHpfTableModel;
} // namespace QY

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CSelectComboPopup : public QY::CFloatWidget
{
    Q_OBJECT
public:
    // Ids inside the pop-up.
    enum EChildId {
        LinkSelectAll = 0,
        LinkSelectNone = 1,
        SearchEditId = 2,
        TableId = 3,
    };

    // bSearchRow: the main list starts with the top row (else the getters
    // of its widgets answer null and the top offset stays 0).
    CSelectComboPopup(bool bSearchRow, QWidget* parent);
    ~CSelectComboPopup() override;

    QY::CStandardHpfTable* table() const { return m_pTable; }
    QY::CLineEdit* searchEdit() const { return m_pSearchEdit; }
    QY::CSimpleTextWidget* selectAllLink() const { return m_pSelectAll; }
    QY::CSimpleTextWidget* selectNoneLink() const { return m_pSelectNone; }
    QY::CWidgetList* mainList() const { return m_pMainList; }
    QY::CWidgetList* topRow() const { return m_pTopRow; }
    int topOffset() const { return m_iTopOffset; }
    bool isSingleSelect() const { return m_bSingleSelect; }
    // The table's column-0 delegate when it is a check-box delegate.
    QY::CBaseTableColumnCheckBoxDelegate* checkDelegate() const;

    // Empties the search edit (which drops the filter through its event).
    void clearSearch();
    // Single select: links hidden when on, shown when off; the top offset
    // becomes 0 either way; the lengths and the table are placed again.
    void setSingleSelect(bool bOn);
    void layoutTable();
    // Where the layout rule puts the table, in the pop-up's coordinates.
    QRect tableRuleRect() const;

    // The owner is going: drop what points into it.
    virtual void forgetOwner() = 0;
    bool isHandlingEvent() const { return m_iHandling > 0; }
    // Deletes the pop-up held in popup now, or after the event it handles.
    static void releasePopup(QPointer<CSelectComboPopup> popup);

signals:
    // The pop-up was hidden or closed (not emitted while it is destroyed).
    void sigHidden();

protected:
    // Makes the table (id 3, all menu entries, no header sort and no
    // statistics row) with model and a check-box delegate on column 0, as a
    // child of parent; the caller adds it to a list.
    QY::CStandardHpfTable* makeTable(QY::IBaseHpfTableModel* pModel, QWidget* parent);
    // The table that the layout rule places (makeTable sets it).
    void setPlacedTable(QY::CStandardHpfTable* pTable);
    // Filters model's column 1 by the search edit's whole text (contain),
    // or drops the filter for an empty text, and refreshes the table.
    void search(QY::IBaseHpfTableModel* pModel);
    // Fills model with one TRow per item (TRow::setItem), each shown in the
    // check column and ticked when isTicked(item->key), and refreshes the
    // table; without a check column the model stays empty.
    template <class TRow, class TItems, class FTicked>
    void fillCheckRows(QY::IBaseHpfTableModel& model, const TItems& items, FTicked isTicked)
    {
        std::vector<std::pair<QY::HpfRowPtr, bool>> rows;
        rows.reserve(static_cast<std::size_t>(items.size()));
        for (const auto& item : items) {
            auto row = boost::make_shared<TRow>();
            row->setItem(item);
            rows.emplace_back(std::move(row), isTicked(item->key));
        }
        fillCheckRows(model, rows);
    }
    void fillCheckRows(QY::IBaseHpfTableModel& model, const std::vector<std::pair<QY::HpfRowPtr, bool>>& rows);
    // What a tick does to the caller's list of ticked items: the row and
    // whether it is ticked now.
    using FNoteTick = std::function<void(const QY::HpfRowPtr& row, bool bTicked)>;
    // The check box of the row keyed rowKey changed to bTicked; in single
    // select every other row is unticked too.
    void tickRow(const QY::IBaseHpfTableModel& model, bool bTicked, const QString& rowKey, const FNoteTick& note);
    // Every row ticked or unticked ("全选" / "全不选").
    void tickAllRows(const QY::IBaseHpfTableModel& model, bool bTicked, const FNoteTick& note);
    // Fits the column widths and activates the window again (menu entry 3).
    void fitColumnsFromMenu();

    // Counts the handlers running, for releasePopup; derived handlers run
    // their body through it.
    template <class F>
    bool handling(F&& body)
    {
        const QPointer<CSelectComboPopup> alive(this);
        ++m_iHandling;
        const bool bResult = body();
        if (alive)
            --m_iHandling;
        return bResult;
    }

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pinTable();

    QY::CStandardHpfTable* m_pTable = nullptr;
    int m_iTopOffset = 20;
    bool m_bSingleSelect = false;
    QY::CWidgetList* m_pTopRow = nullptr;
    QY::CSimpleTextWidget* m_pSelectAll = nullptr;
    QY::CSimpleTextWidget* m_pSelectNone = nullptr;
    QY::CLineEdit* m_pSearchEdit = nullptr;
    QY::CWidgetList* m_pMainList;
    int m_iHandling = 0;
    bool m_bPinning = false;
};

} // namespace WN
