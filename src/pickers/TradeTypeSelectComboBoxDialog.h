#pragma once
// The trade-type combo's pop-up: the table of trade types and, beside it,
// one check-box list per item, of which the list of the hovered row shows.
// A row stands for the first item of its name, wherever a sort puts it.
// The pop-up keeps every item it shows alive beside its list.

#include "SelectComboPopup.h"
#include "TradeTypeTable.h"

#include "pickers/TradeTypeCheckWidget.h"
#include "pickers/TradeTypeSelectComboBox.h"

#include <memory>
#include <vector>

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CTradeTypeSelectComboBoxDialog : public CSelectComboPopup
{
    Q_OBJECT
public:
    CTradeTypeSelectComboBoxDialog(int id, const QString& noun, QWidget* parent);
    ~CTradeTypeSelectComboBoxDialog() override;

    int id() const { return m_iId; }
    CTradeTypeTableModel* model() const { return m_pModel.get(); }
    const std::vector<CTradeTypeCheckWidget*>& checkLists() const { return m_vecLists; }
    // The list shown, null for none.
    CTradeTypeCheckWidget* shownList() const;

    void setTradeTypeItems(const QList<boost::shared_ptr<QY::STTradeTypeData>>& items);
    // Shows the list of the item of the shown row (by the row's name); a row
    // outside the table changes nothing.
    void showTradeTypeChecks(int row);

    void forgetOwner() override {}
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    // The list of the first item named as the shown row, -1 for none.
    int listOfRow(int row);
    void showOnly(int list);

    std::unique_ptr<CTradeTypeTableModel> m_pModel;
    int m_iId;
    std::vector<CTradeTypeCheckWidget*> m_vecLists;
    // The records the lists write into, kept alive while the lists live.
    std::vector<boost::shared_ptr<QY::STTradeTypeData>> m_vecItems;
    QY::CWidgetList* m_pBodyRow;
};

} // namespace WN
