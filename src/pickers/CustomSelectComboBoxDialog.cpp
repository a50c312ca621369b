#include "CustomSelectComboBoxDialog.h"

#include "foundation/UiEventId.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "basewidget/StandardHpfTable.h"
#include "basewidget/WidgetList.h"

#include <boost/make_shared.hpp>

namespace WN {
namespace {

const QString kProductNoun = QStringLiteral("产品");

} // namespace

CCustomSelectComboBoxDialog::CCustomSelectComboBoxDialog(int id, const QString& noun, QWidget* parent)
    : CSelectComboPopup(true, parent)
    , m_pModel(std::make_unique<CCustomTableDataModel>(noun))
    , m_iId(id)
    , m_strNoun(noun)
{
    mainList()->addStretchWidget(makeTable(m_pModel.get(), mainList()), 1, QY::AnchorFill, true);
    layoutTable();
}

CCustomSelectComboBoxDialog::~CCustomSelectComboBoxDialog() = default;

void CCustomSelectComboBoxDialog::setCustomItems(const QList<boost::shared_ptr<QY::STCustomData>>& items,
                                                 QSet<QString>* pTicked)
{
    m_pModel->clear();
    m_pTicked = pTicked;
    if (QY::CBaseTableColumnCheckBoxDelegate* delegate = checkDelegate()) {
        delegate->clear();
        for (const boost::shared_ptr<QY::STCustomData>& item : items) {
            auto row = boost::make_shared<CCustomTableDataMainData>();
            row->setItem(item);
            m_pModel->addData(row);
            const std::string key = row->key();
            delegate->setItemVisible(key, true, true);
            delegate->setItemChecked(key, pTicked && pTicked->contains(item->key), true, true);
        }
    }
    table()->updateTable();
    table()->adjustColumnWidth();
}

void CCustomSelectComboBoxDialog::setAllChecked(bool bTicked)
{
    if (!m_pTicked)
        return;
    m_pTicked->clear();
    QY::CBaseTableColumnCheckBoxDelegate* delegate = checkDelegate();
    if (!delegate)
        return;
    for (const QY::HpfRowPtr& row : m_pModel->getAllDatas()) {
        delegate->setItemChecked(row->key(), bTicked, true, true);
        if (bTicked)
            m_pTicked->insert(static_cast<CCustomTableDataMainData&>(*row).item()->key);
    }
}

void CCustomSelectComboBoxDialog::rowTicked(bool bTicked, const QString& rowKey)
{
    QY::CBaseTableColumnCheckBoxDelegate* delegate = checkDelegate();
    if (!delegate || !m_pTicked)
        return;
    const std::string key = rowKey.toStdString();
    for (const QY::HpfRowPtr& row : m_pModel->getAllDatas()) {
        const QString& itemKey = static_cast<CCustomTableDataMainData&>(*row).item()->key;
        const std::string thisKey = row->key();
        if (thisKey == key) {
            if (bTicked)
                m_pTicked->insert(itemKey);
            else
                m_pTicked->remove(itemKey);
        } else if (isSingleSelect()) {
            delegate->setItemChecked(thisKey, false, true, true);
            m_pTicked->remove(itemKey);
        }
    }
}

void CCustomSelectComboBoxDialog::raiseChanged()
{
    if (m_strNoun == kProductNoun)
        deliverEvent(EventSelectionChanged, 0, 0, QString(), nullptr);
}

bool CCustomSelectComboBoxDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventLinkClicked:
    case EventRowHovered:
    case EventTableMenuAction:
    case EventSearchTextChanged:
    case EventRowCheckToggled:
        return handling([&] { return handleOwn(id, a, b, text); });
    default:
        return CSelectComboPopup::handleEvent(id, a, b, text, data);
    }
}

bool CCustomSelectComboBoxDialog::handleOwn(int id, int a, int b, const QString& text)
{
    switch (id) {
    case EventLinkClicked:
        if (a == LinkSelectAll || a == LinkSelectNone) {
            setAllChecked(a == LinkSelectAll);
            raiseChanged();
        }
        return true;
    case EventTableMenuAction:
        if (a == QY::MenuActionFitColumns)
            fitColumnsFromMenu();
        return true;
    case EventSearchTextChanged:
        search(m_pModel.get());
        return true;
    case EventRowCheckToggled:
        if (a == 0) {
            rowTicked(b != 0, text);
            raiseChanged();
        }
        return true;
    default: // EventRowHovered
        return true;
    }
}

} // namespace WN
