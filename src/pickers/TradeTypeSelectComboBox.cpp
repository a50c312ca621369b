/*
 * Draws a combo face with the number of checked operations and opens a pop-up in which they are
 * checked. The combo and the pop-up share the item records: the pop-up's boxes change the checked
 * flags in them, and the combo recounts from those flags at each paint. Callers fill the combo
 * with addItem before setCheckItemsKey, which can mark only items already present, and read the
 * result with checkItems.
 */
#include "pickers/TradeTypeSelectComboBox.h"

#include "SelectComboFace.h"
#include "TradeTypeSelectComboBoxDialog.h"

#include "foundation/UiEventId.h"

#include <algorithm>

namespace WN {

CTradeTypeSelectComboBox::CTradeTypeSelectComboBox(int id, const QString& noun, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("combobox"), true, parent)
    , m_strNoun(noun)
    , m_iId(id)
    , m_imgArrow(QStringLiteral("img_combox_dropdown_four"))
    , m_pPopup(new CTradeTypeSelectComboBoxDialog(id, noun, parent))
{
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not appear on hover.
    setAttribute(Qt::WA_MouseTracking);
    QObject::connect(m_pPopup, &CSelectComboPopup::sigHidden, this, [this] { update(); });
}

CTradeTypeSelectComboBox::~CTradeTypeSelectComboBox()
{
    // The pop-up's parent is the combo's parent, so it is not destroyed as a child of the combo
    // and has to be released here.
    CSelectComboPopup::releasePopup(m_pPopup.data());
}

void CTradeTypeSelectComboBox::clear()
{
    m_lstItems.clear();
    m_lstCheckedIds.clear();
    update();
}

void CTradeTypeSelectComboBox::setRound(bool bRound)
{
    m_bRound = bRound;
}

void CTradeTypeSelectComboBox::showPopup()
{
    // The pointer can be null once the common parent has destroyed the pop-up.
    if (!m_pPopup)
        return;
    const QPoint pos = mapToGlobal(QPoint(0, height()));
    m_pPopup->reportTo(parentWidget());
    // Handed over at each opening, so items added or cleared since the last one take effect now.
    m_pPopup->setTradeTypeItems(m_lstItems);
    m_pPopup->move(pos);
    m_pPopup->show();
    m_pPopup->activateWindow();
}

void CTradeTypeSelectComboBox::hidePopup()
{
    if (m_pPopup)
        m_pPopup->hide();
}

int CTradeTypeSelectComboBox::getCheckKeyListSize()
{
    // Rebuilt from the records, because the pop-up's boxes change the flags without touching this
    // list.
    m_lstCheckedIds.clear();
    for (const boost::shared_ptr<QY::STTradeTypeData>& item : m_lstItems) {
        for (const QY::STTradeType& entry : item->operationTypes) {
            if (entry.checked)
                m_lstCheckedIds.append(entry.id);
        }
    }
    return m_lstCheckedIds.size();
}

void CTradeTypeSelectComboBox::setCheckItemsKey(const CheckMap& keys)
{
    m_lstCheckedIds.clear();
    // All flags are cleared in a pass of their own, so items whose trade type is absent from keys
    // end up unchecked.
    for (const boost::shared_ptr<QY::STTradeTypeData>& item : m_lstItems) {
        for (QY::STTradeType& entry : item->operationTypes)
            entry.checked = false;
    }
    for (const boost::shared_ptr<QY::STTradeTypeData>& item : m_lstItems) {
        const auto found = keys.find(static_cast<gqservice::EKvTraderType>(item->tradeType));
        if (found == keys.end())
            continue;
        for (QY::STTradeType& entry : item->operationTypes) {
            const std::vector<gqservice::EOperationType>& ids = found->second;
            // Ids not found among the entries are ignored: asking for 1, 3 and 9 on entries 1, 2
            // and 3 checks 1 and 3.
            if (std::find(ids.begin(), ids.end(), static_cast<gqservice::EOperationType>(entry.id)) != ids.end()) {
                entry.checked = true;
                m_lstCheckedIds.append(entry.id);
            }
        }
    }
}

void CTradeTypeSelectComboBox::addItem(const boost::shared_ptr<QY::STTradeTypeData>& item)
{
    // Null items are dropped here, since the loops over m_lstItems dereference each item without a
    // test.
    if (item)
        m_lstItems.append(item);
}

CTradeTypeSelectComboBox::CheckMap CTradeTypeSelectComboBox::checkItems() const
{
    CheckMap map;
    for (const boost::shared_ptr<QY::STTradeTypeData>& item : m_lstItems) {
        std::vector<gqservice::EOperationType> ids;
        for (const QY::STTradeType& entry : item->operationTypes) {
            if (entry.checked)
                ids.push_back(static_cast<gqservice::EOperationType>(entry.id));
        }
        // A trade type with nothing checked has no key in the result. If two items share a trade
        // type, the later one with checks replaces the earlier.
        if (!ids.empty())
            map[static_cast<gqservice::EKvTraderType>(item->tradeType)] = std::move(ids);
    }
    return map;
}

bool CTradeTypeSelectComboBox::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != EventSelectionChanged)
        return QY::CBaseWidget::handleEvent(id, a, b, text, data);
    update();
    return true;
}

void CTradeTypeSelectComboBox::mousePressEvent(QMouseEvent*)
{
    showPopup();
}

void CTradeTypeSelectComboBox::mouseMoveEvent(QMouseEvent*)
{
    setComboCursor(*this, Qt::PointingHandCursor);
}

void CTradeTypeSelectComboBox::leaveEvent(QEvent*)
{
    setComboCursor(*this, Qt::ArrowCursor);
}

void CTradeTypeSelectComboBox::paintEvent(QPaintEvent*)
{
    // Counting while painting keeps the number in step with the records, so a change needs no more
    // than an update().
    paintSelectComboFace(*this, m_bRound, getCheckKeyListSize(), m_strNoun, m_imgArrow);
}

void CTradeTypeSelectComboBox::hideEvent(QHideEvent*)
{
    // The pop-up is not a child of the combo, so hiding the combo would leave it open.
    hidePopup();
}

} // namespace WN
