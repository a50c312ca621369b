/*
 * Draws a combo box face whose pop-up is a check table of traders, and owns both the item list and
 * the list of ticked keys. Each opening hands the pop-up the items and a pointer to the ticked
 * list, so the pop-up writes ticks straight into this box's member. The pop-up then reports back
 * through handleEvent: a changed tick reloads it, and its save button makes the dragged order the
 * order of the ticked keys. Items must be added before keys are ticked, because unknown keys are
 * dropped.
 */
#include "pickers/TraderSelectComboBox.h"

#include "SelectComboFace.h"
#include "TraderSelectComboBoxDialog.h"

#include "foundation/UiEventId.h"

#include <algorithm>

namespace WN {

CTraderSelectComboBox::CTraderSelectComboBox(int id, const QString& noun, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("combobox"), true, parent)
    , m_strNoun(noun)
    , m_iId(id)
    , m_imgArrow(QStringLiteral("img_combox_dropdown_four"))
    , m_pPopup(new CTraderSelectComboBoxDialog(id, noun, this))
{
    setAttribute(Qt::WA_MouseTracking);
    QObject::connect(m_pPopup, &CSelectComboPopup::sigHidden, this, [this] { update(); });
}

CTraderSelectComboBox::~CTraderSelectComboBox() = default;

void CTraderSelectComboBox::clear()
{
    m_lstItems.clear();
    m_lstTicked.clear();
    update();
}

void CTraderSelectComboBox::setRound(bool bRound)
{
    m_bRound = bRound;
}

void CTraderSelectComboBox::setSingleSelect(bool bOn)
{
    m_bSingleSelect = bOn;
    m_pPopup->setSingleSelect(bOn);
}

void CTraderSelectComboBox::showPopup()
{
    const QPoint pos = mapToGlobal(QPoint(0, height()));
    // The rows are rebuilt at each opening, so items added or cleared since the last one show up
    // here and not before.
    m_pPopup->setTraderItems(m_lstItems, &m_lstTicked);
    m_pPopup->clearSearch();
    m_pPopup->move(pos);
    m_pPopup->show();
    m_pPopup->activateWindow();
}

void CTraderSelectComboBox::hidePopup()
{
    m_pPopup->hide();
}

bool CTraderSelectComboBox::hasItem(const QString& key) const
{
    return std::any_of(m_lstItems.begin(), m_lstItems.end(), [&key](const auto& item) { return item->key == key; });
}

void CTraderSelectComboBox::setCheckItemsKey(const QList<QString>& keys)
{
    m_lstTicked.clear();
    // The given order is kept, as it is also the priority order the pop-up lists. With items A and
    // B, the keys B, X, A leave B, A ticked.
    for (const QString& key : keys) {
        if (hasItem(key))
            m_lstTicked.append(key);
    }
}

void CTraderSelectComboBox::addItem(const boost::shared_ptr<QY::STTraderData>& item)
{
    if (item)
        m_lstItems.append(item);
}

QList<QString> CTraderSelectComboBox::checkItems() const
{
    QList<QString> keys;
    // Filtered again on reading, so a key without an item is not reported to the caller.
    for (const QString& key : m_lstTicked) {
        if (hasItem(key))
            keys.append(key);
    }
    return keys;
}

bool CTraderSelectComboBox::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventButtonClicked:
        // Dragging alone changes nothing in the ticked list; the order is taken over at this
        // event.
        m_pPopup->takeDragOrder();
        return true;
    case EventSelectionChanged:
        // Reloaded inside the click that ticked: the table and its check
        // column keep nothing of the rows this replaces. Activated again,
        // so that a click outside still closes it.
        m_pPopup->hide();
        m_pPopup->setTraderItems(m_lstItems, &m_lstTicked);
        m_pPopup->show();
        m_pPopup->activateWindow();
        return true;
    default:
        return QY::CBaseWidget::handleEvent(id, a, b, text, data);
    }
}

void CTraderSelectComboBox::mousePressEvent(QMouseEvent*)
{
    showPopup();
}

void CTraderSelectComboBox::mouseMoveEvent(QMouseEvent*)
{
    setComboCursor(*this, Qt::PointingHandCursor);
}

void CTraderSelectComboBox::leaveEvent(QEvent*)
{
    setComboCursor(*this, Qt::ArrowCursor);
}

void CTraderSelectComboBox::paintEvent(QPaintEvent*)
{
    paintSelectComboFace(*this, m_bRound, m_lstTicked.size(), m_strNoun, m_imgArrow);
}

void CTraderSelectComboBox::hideEvent(QHideEvent*)
{
    hidePopup();
}

} // namespace WN
