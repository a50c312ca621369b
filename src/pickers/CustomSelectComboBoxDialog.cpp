/*
 * Turns link clicks, box ticks and search text into changes of the table and of the owner's ticked
 * set. Events enter at handleEvent; the ones this class knows go to handleOwn inside the
 * handling() counter. Both tick paths, setAllChecked and rowTicked, end in noteTick, which edits
 * the set through m_pTicked. That pointer is null before the first load and after forgetOwner, so
 * both paths test it first.
 */
#include "CustomSelectComboBoxDialog.h"

#include "foundation/UiEventId.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "basewidget/StandardHpfTable.h"
#include "basewidget/WidgetList.h"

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
    m_pTicked = pTicked;
    // The set that later takes the ticks also decides which boxes start ticked; a null set leaves
    // them all unticked.
    fillCheckRows<CCustomTableDataMainData>(*m_pModel, items,
                                            [pTicked](const QString& key) { return pTicked && pTicked->contains(key); });
}

void CCustomSelectComboBoxDialog::noteTick(const QY::HpfRowPtr& row, bool bTicked)
{
    // The cast relies on setCustomItems, which loads the model with rows of this type.
    const QString& itemKey = static_cast<CCustomTableDataMainData&>(*row).item()->key;
    if (bTicked)
        m_pTicked->insert(itemKey);
    else
        m_pTicked->remove(itemKey);
}

void CCustomSelectComboBoxDialog::setAllChecked(bool bTicked)
{
    if (!m_pTicked)
        return;
    // Cleared first so that keys without a row go as well; ticking all then puts back the key of
    // every row.
    m_pTicked->clear();
    tickAllRows(*m_pModel, bTicked, [this](const QY::HpfRowPtr& row, bool bOn) { noteTick(row, bOn); });
}

void CCustomSelectComboBoxDialog::rowTicked(bool bTicked, const QString& rowKey)
{
    if (m_pTicked)
        tickRow(*m_pModel, bTicked, rowKey, [this](const QY::HpfRowPtr& row, bool bOn) { noteTick(row, bOn); });
}

void CCustomSelectComboBoxDialog::raiseChanged()
{
    // For other nouns the set changes without an event.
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
        // A listener may destroy the combo while the event runs; the counter makes releasePopup
        // put off deleting this object until later.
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
        // Emptying the edit through clearSearch ends here too, and drops the filter.
        search(m_pModel.get());
        return true;
    case EventRowCheckToggled:
        if (a == 0) {
            // text holds the row's key, and b is nonzero when its box is now ticked.
            rowTicked(b != 0, text);
            raiseChanged();
        }
        return true;
    default: // EventRowHovered
        return true;
    }
}

} // namespace WN
