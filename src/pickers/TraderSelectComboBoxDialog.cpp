/*
 * Builds the trader pop-up and keeps three things in step: the check table, the drag list of
 * ticked keys, and the ticked list that belongs to the combo. setTraderItems fills the table and
 * the drag list from the combo's data and remembers the pointer to its list. A tick in the table
 * or a select-all link changes that list first and then raises an event, on which the combo calls
 * setTraderItems again. The drag order travels the other way, from the drag list into the ticked
 * list, when takeDragOrder is called.
 */
#include "TraderSelectComboBoxDialog.h"

#include "ScrollDragListWidget.h"

#include "foundation/UiEventId.h"
#include "foundation/WarningTextWidget.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "basewidget/SmallNormalButton.h"
#include "basewidget/StandardHpfTable.h"
#include "basewidget/WidgetList.h"
#include "uiresource/UiResource.h"


namespace WN {
namespace {

// The body is exactly as wide as its two halves: 240 for the table and 245 for the right side make
// 485. Changing one width means changing the sum.
const QSize kBodySize(485, 240);
const QSize kTableSize(240, 185);
const QSize kRightSize(245, 240);
const QSize kWarningSize(180, 20);
const QSize kPrioritySize(180, 120);
const QSize kSaveSize(80, 30);
const int kNameColumnWidth = 130;
const int kEntryAuxWidth = 100;

} // namespace

QString CTraderTableDataMainData::getDisplayQString(int column)
{
    return getQString(column);
}

QString CTraderTableDataMainData::getQString(int column)
{
    // Column 1 holds the only text of a row; other columns, and a row without an item, give an
    // empty string.
    return column == 1 && m_pItem ? m_pItem->key : QString();
}

const QColor* CTraderTableDataMainData::getColor(int)
{
    return QY::CUiResource::instance()->getColor(QStringLiteral("clr_default"));
}

std::string CTraderTableDataMainData::key()
{
    // The row key is the identifier, not the key text shown, so code that finds a row by its key
    // has to pass the identifier's text.
    return m_pItem ? std::to_string(m_pItem->id) : std::string();
}

CTraderSelectComboBoxDialog::CTraderSelectComboBoxDialog(int id, const QString& noun, QWidget* parent)
    : CSelectComboPopup(true, parent)
    , m_pModel(std::make_unique<CTraderTableDataModel>(noun))
    , m_iId(id)
{
    auto* body = new QY::CWidgetList(Qt::Horizontal, mainList());
    body->setFixedSize(kBodySize);
    QY::CStandardHpfTable* table = makeTable(m_pModel.get(), body);
    table->setColumnWidth(0, kNameColumnWidth);
    table->setFixedSize(kTableSize);
    body->addFixedWidget(table, QY::AnchorStart, false);

    auto* right = new QY::CWidgetList(Qt::Vertical, body);
    right->setFixedSize(kRightSize);
    auto* warning = new CWarningTextWidget(QStringLiteral("拖动排列优先级"), right);
    warning->setFixedSize(kWarningSize);
    m_pPriority = new CScrollDragListWidget(right);
    m_pPriority->setFixedSize(kPrioritySize);
    auto* save = new QY::CSmallNormalButton(SaveButtonId, true, QY::NormalButtonPrimary, right);
    save->setText(QStringLiteral("保存优先级"));
    save->setFixedSize(kSaveSize);
    right->addFixedWidget(warning, QY::AnchorStart, false);
    right->addFixedWidget(m_pPriority, QY::AnchorFill, false);
    right->addFixedWidget(save, QY::AnchorStart, false);
    body->addFixedWidget(right, QY::AnchorStart, false);
    mainList()->addFixedWidget(body, QY::AnchorFill, false);
    layoutTable();
}

CTraderSelectComboBoxDialog::~CTraderSelectComboBoxDialog() = default;

void CTraderSelectComboBoxDialog::setTraderItems(const QList<boost::shared_ptr<QY::STTraderData>>& items,
                                                 QList<QString>* pTicked)
{
    m_pTicked = pTicked;
    fillCheckRows<CTraderTableDataMainData>(*m_pModel, items,
                                            [pTicked](const QString& key) { return pTicked && pTicked->contains(key); });
    // The drag list follows the order of the ticked keys, not that of the items: items A, B, C
    // with C, A ticked are listed as C, A. A ticked key without an item gets no entry.
    QList<QString> keys;
    if (pTicked) {
        for (const QString& key : *pTicked) {
            if (std::any_of(items.begin(), items.end(), [&key](const auto& item) { return item->key == key; }))
                keys.append(key);
        }
    }
    rebuildDragList(keys);
}

void CTraderSelectComboBoxDialog::rebuildDragList(const QList<QString>& keys)
{
    CTraderDragableList* list = m_pPriority->list();
    // Emptied first, so that a reload does not list the earlier entries again.
    list->clearItems();
    for (int i = 0; i < keys.size(); ++i) {
        auto* entry = new CDragableListSubItem(i, keys[i], kEntryAuxWidth, list);
        // The key is stored as the entry's data, which takeDragOrder reads back; the index given
        // to the entry plays no part there.
        entry->setData(QY::CDragableListItemData(keys[i]));
        list->addItem(entry);
    }
    m_pPriority->updateScrollBar(m_pPriority->size());
}

void CTraderSelectComboBoxDialog::takeDragOrder()
{
    if (!m_pTicked)
        return;
    // The list is rewritten from the entries alone, so a ticked key that had no entry is gone
    // afterwards.
    m_pTicked->clear();
    for (QY::CDragableListItem* entry : m_pPriority->list()->itemList()) {
        if (entry)
            m_pTicked->append(entry->data().text());
    }
}

void CTraderSelectComboBoxDialog::noteTick(const QY::HpfRowPtr& row, bool bTicked)
{
    // The caller makes sure that m_pTicked is set. A new tick goes to the end of the list, so it
    // starts with the lowest priority: C ticked after B, A gives B, A, C.
    const QString& itemKey = static_cast<CTraderTableDataMainData&>(*row).item()->key;
    if (bTicked)
        m_pTicked->append(itemKey);
    else
        m_pTicked->removeAll(itemKey);
}

void CTraderSelectComboBoxDialog::setAllChecked(bool bTicked)
{
    if (!m_pTicked)
        return;
    // Emptied before the rows are ticked, as noteTick appends without looking for the key. An
    // order dragged earlier is lost with it.
    m_pTicked->clear();
    tickAllRows(*m_pModel, bTicked, [this](const QY::HpfRowPtr& row, bool bOn) { noteTick(row, bOn); });
}

void CTraderSelectComboBoxDialog::rowTicked(bool bTicked, const QString& rowKey)
{
    if (m_pTicked)
        tickRow(*m_pModel, bTicked, rowKey, [this](const QY::HpfRowPtr& row, bool bOn) { noteTick(row, bOn); });
}

bool CTraderSelectComboBoxDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventButtonClicked:
        return handling([&] {
            // Passed on without arguments: the combo needs just the event, since it calls
            // takeDragOrder itself.
            if (a == SaveButtonId)
                deliverEvent(EventButtonClicked, 0, 0, QString(), nullptr);
            return true;
        });
    case EventLinkClicked:
        return handling([&] {
            if (a == LinkSelectAll || a == LinkSelectNone) {
                // The ticked list has to be complete before the event goes out, because the combo
                // reloads the table and the drag list from it while handling the event.
                setAllChecked(a == LinkSelectAll);
                deliverEvent(EventSelectionChanged, 0, 0, QString(), nullptr);
            }
            return true;
        });
    case EventTableEvent34:
        if (table())
            table()->adjustColumnWidth();
        return true;
    case EventRowHovered:
        return true;
    case EventTableMenuAction:
        if (a == QY::MenuActionFitColumns)
            fitColumnsFromMenu();
        return true;
    case EventSearchTextChanged:
        search(m_pModel.get());
        return true;
    case EventRowCheckToggled:
        return handling([&] {
            // Toggles with another first argument are taken as handled but change nothing. Here b
            // is the new tick state and text the row key, the identifier's text.
            if (a == 0) {
                rowTicked(b != 0, text);
                deliverEvent(EventSelectionChanged, 0, 0, QString(), nullptr);
            }
            return true;
        });
    default:
        return CSelectComboPopup::handleEvent(id, a, b, text, data);
    }
}

} // namespace WN
