/*
 * A combo face that shows a count of ticked items, joined to a pop-up window where they are
 * ticked. The combo owns the item list and the set of ticked keys. showPopup hands both to the
 * pop-up, which then writes its ticks straight into that set through a pointer. The face is
 * repainted when the pop-up reports that it was hidden, so the count catches up then.
 */
#include "pickers/CustomSelectComboBox.h"

#include "CustomSelectComboBoxDialog.h"
#include "SelectComboFace.h"

#include "foundation/UiEventId.h"

#include <QEvent>

namespace WN {

CCustomSelectComboBox::CCustomSelectComboBox(int id, const QString& noun, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("combobox"), true, parent)
    , m_strNoun(noun)
    , m_iId(id)
    , m_imgArrow(QStringLiteral("img_combox_dropdown_four"))
    , m_pPopup(new CCustomSelectComboBoxDialog(id, noun, parent))
{
    // Without tracking, move events come only while a button is held, and hovering would not bring
    // up the hand cursor.
    setAttribute(Qt::WA_MouseTracking);
    // The face counts the ticks made in the pop-up once it goes.
    QObject::connect(m_pPopup, &CSelectComboPopup::sigHidden, this, [this] { update(); });
}

CCustomSelectComboBox::~CCustomSelectComboBox()
{
    // The pop-up was given the combo's parent, not the combo, and it points into m_setTicked, so
    // it must be let go before the members are destroyed.
    CSelectComboPopup::releasePopup(m_pPopup.data());
}

void CCustomSelectComboBox::clear()
{
    m_lstItems.clear();
    // Emptied in place, so the pop-up's pointer to the set stays good; its rows change only at the
    // next showPopup.
    m_setTicked.clear();
    update();
}

void CCustomSelectComboBox::setRound(bool bRound)
{
    m_bRound = bRound;
}

void CCustomSelectComboBox::setSingleSelect(bool bOn)
{
    m_bSingleSelect = bOn;
    if (m_pPopup)
        m_pPopup->setSingleSelect(bOn);
}

void CCustomSelectComboBox::showPopup()
{
    if (!m_pPopup)
        return;
    const QPoint pos = mapToGlobal(QPoint(0, height()));
    // The combo may have been placed after it was made: report to its host now.
    m_pPopup->reportTo(parentWidget());
    m_pPopup->setCustomItems(m_lstItems, &m_setTicked);
    // Emptied on each opening, so a search left from last time does not hide rows.
    m_pPopup->clearSearch();
    m_pPopup->move(pos);
    m_pPopup->show();
    m_pPopup->activateWindow();
}

void CCustomSelectComboBox::hidePopup()
{
    if (m_pPopup)
        m_pPopup->hide();
}

void CCustomSelectComboBox::setCheckItemsKey(const QSet<QString>& keys)
{
    m_setTicked.clear();
    for (const boost::shared_ptr<QY::STCustomData>& item : m_lstItems) {
        // Only keys of items already added are kept, so items go in first: with items a and b, the
        // keys {b, c} leave {b}.
        if (keys.contains(item->key))
            m_setTicked.insert(item->key);
    }
}

void CCustomSelectComboBox::addItem(const boost::shared_ptr<QY::STCustomData>& item)
{
    // Null items are dropped here, which lets the loops over the list read item->key untested.
    if (item)
        m_lstItems.append(item);
}

QSet<QString> CCustomSelectComboBox::checkItems() const
{
    QSet<QString> keys;
    for (const boost::shared_ptr<QY::STCustomData>& item : m_lstItems) {
        if (m_setTicked.contains(item->key))
            keys.insert(item->key);
    }
    return keys;
}

bool CCustomSelectComboBox::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != EventSelectionChanged)
        return QY::CBaseWidget::handleEvent(id, a, b, text, data);
    // The event carries no keys; a listener reads them from checkItems().
    deliverEvent(EventSelectionChanged, 0, 0, QString(), nullptr);
    return true;
}

void CCustomSelectComboBox::mousePressEvent(QMouseEvent*)
{
    showPopup();
}

void CCustomSelectComboBox::mouseMoveEvent(QMouseEvent*)
{
    setComboCursor(*this, Qt::PointingHandCursor);
}

void CCustomSelectComboBox::leaveEvent(QEvent*)
{
    setComboCursor(*this, Qt::ArrowCursor);
}

void CCustomSelectComboBox::paintEvent(QPaintEvent*)
{
    paintSelectComboFace(*this, m_bRound, m_setTicked.size(), m_strNoun, m_imgArrow);
}

void CCustomSelectComboBox::hideEvent(QHideEvent*)
{
    hidePopup();
}

} // namespace WN
