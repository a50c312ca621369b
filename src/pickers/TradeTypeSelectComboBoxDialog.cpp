/*
 * Fills the combo's pop-up with a one-column table of trade types and a check-box list for each
 * item, showing one list at a time. setTradeTypeItems rebuilds rows, lists and kept records
 * together, so m_vecLists and m_vecItems share one index. Hovering a row leads through listOfRow,
 * which finds the item by name, to showOnly.
 */
#include "TradeTypeSelectComboBoxDialog.h"

#include "foundation/UiEventId.h"

#include "basewidget/WidgetList.h"

#include <boost/make_shared.hpp>

namespace WN {
namespace {

const QSize kMainListSize(470, 250);
const QSize kTableSize(180, 230);
const QSize kListSize(260, 230);
const int kNameColumnWidth = 130;

} // namespace

CTradeTypeSelectComboBoxDialog::CTradeTypeSelectComboBoxDialog(int id, const QString&, QWidget* parent)
    : CSelectComboPopup(false, parent)
    , m_pModel(std::make_unique<CTradeTypeTableModel>())
    , m_iId(id)
{
    mainList()->setFixedSize(kMainListSize);
    m_pBodyRow = new QY::CWidgetList(Qt::Horizontal, mainList());
    auto* table = new CTradeTypeTable(0, m_pBodyRow);
    setPlacedTable(table);
    // The table gets a plain pointer; the model stays owned by m_pModel.
    table->setDataModel(m_pModel.get());
    table->setColumnWidth(0, kNameColumnWidth);
    table->setFixedSize(kTableSize);
    m_pBodyRow->addFixedWidget(table, QY::AnchorStart, false);
    mainList()->addStretchWidget(m_pBodyRow, 1, QY::AnchorFill, true);
    layoutTable();
}

CTradeTypeSelectComboBoxDialog::~CTradeTypeSelectComboBoxDialog() = default;

CTradeTypeCheckWidget* CTradeTypeSelectComboBoxDialog::shownList() const
{
    for (CTradeTypeCheckWidget* list : m_vecLists) {
        // isHidden tells whether the list itself was hidden. isVisible would be false for each
        // list while the pop-up is closed.
        if (!list->isHidden())
            return list;
    }
    return nullptr;
}

void CTradeTypeSelectComboBoxDialog::setTradeTypeItems(const QList<boost::shared_ptr<QY::STTradeTypeData>>& items)
{
    m_pModel->clear();
    for (CTradeTypeCheckWidget* list : m_vecLists) {
        m_pBodyRow->removeWidget(list);
        // The lists go before m_vecItems is cleared, because each holds a pointer into its
        // record's operationTypes.
        delete list;
    }
    m_vecLists.clear();
    m_vecItems.clear();
    for (const boost::shared_ptr<QY::STTradeTypeData>& item : items) {
        m_pModel->addData(boost::make_shared<CTradeTypeTableData>(item->name));
        // The list edits the record itself, so a toggle is visible to the combo at once.
        auto* list = new CTradeTypeCheckWidget(item->tradeType, &item->operationTypes, m_pBodyRow);
        list->setFixedSize(kListSize);
        list->hide();
        m_vecLists.push_back(list);
        m_vecItems.push_back(item);
        m_pBodyRow->addFixedWidget(list, QY::AnchorStart, false);
    }
    table()->updateTable();
    table()->adjustColumnWidth();
    // A row still selected after the refill decides the list; without a selection the first list
    // shows, or none if there are no items.
    const int selected = table()->selectedRow();
    if (selected < 0)
        showOnly(m_vecLists.empty() ? -1 : 0);
    else
        showOnly(listOfRow(selected));
}

void CTradeTypeSelectComboBoxDialog::showTradeTypeChecks(int row)
{
    const int list = listOfRow(row);
    if (list >= 0)
        showOnly(list);
}

int CTradeTypeSelectComboBoxDialog::listOfRow(int row)
{
    const QY::HpfRowPtr shown = table()->rowAt(row);
    if (!shown)
        return -1;
    // The cast relies on setTradeTypeItems, which adds rows of this type alone.
    const QString& name = static_cast<CTradeTypeTableData&>(*shown).name();
    for (std::size_t i = 0; i < m_vecItems.size(); ++i) {
        // Row numbers cannot be used as list indexes: if a sort puts the third item on top, row 0
        // must give 2.
        if (m_vecItems[i]->name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void CTradeTypeSelectComboBoxDialog::showOnly(int list)
{
    for (std::size_t i = 0; i < m_vecLists.size(); ++i)
        m_vecLists[i]->setVisible(static_cast<int>(i) == list);
}

bool CTradeTypeSelectComboBoxDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventRowHovered:
        return handling([&] {
            // The hovered row number arrives in b.
            showTradeTypeChecks(b);
            return true;
        });
    case EventSelectionChanged:
        return true;
    default:
        return CSelectComboPopup::handleEvent(id, a, b, text, data);
    }
}

} // namespace WN
