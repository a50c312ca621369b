/*
 * Creates radio buttons in a row or column and reports a change of the checked one through a
 * callback. A QButtonGroup keeps them exclusive, while m_iCheckedId holds the last known id,
 * against which both user clicks and setCheckedByID are compared. A change from either side stores
 * the id first and then goes through checkedChanged.
 */
#include "compositewidget/RadioButtonGroup.h"

#include <QButtonGroup>

namespace QY {

CRadioButtonGroup::CRadioButtonGroup(QWidget* parent, int iSpacing, int iMargin, Qt::Orientation orientation)
    : CWidgetList(orientation, parent)
    , m_pButtonGroup(new QButtonGroup(this))
{
    setSpacing(std::max(0, iSpacing));
    const int margin = std::max(0, iMargin);
    setMargin(margin, margin, margin, margin);
    m_pButtonGroup->setExclusive(true);
    connect(m_pButtonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            [this](QAbstractButton* button) { clickedByUser(dynamic_cast<CRadioButton*>(button)); });
}

CRadioButtonGroup::CRadioButtonGroup(int iSpacing, int iMargin, Qt::Orientation orientation, QWidget* parent)
    : CRadioButtonGroup(parent, iSpacing, iMargin, orientation)
{
}

CRadioButton* CRadioButtonGroup::addButton(const QString& text, int id, bool bChecked)
{
    auto* button = new CStandardRadioButton(text, id, this);
    m_lstButtons.append(button);
    // Joins the group before it may be checked, so that checking it unchecks an earlier one. The
    // initial check sets m_iCheckedId directly and calls no callback.
    m_pButtonGroup->addButton(button);
    addFixedWidget(button, AnchorFill, false);
    if (bChecked) {
        button->setChecked(true);
        m_iCheckedId = id;
    }
    return button;
}

CRadioButton* CRadioButtonGroup::buttonById(int id) const
{
    // Ids are not tested for duplicates when added; the first button added with the id is found.
    for (CRadioButton* button : m_lstButtons)
        if (button->id() == id)
            return button;
    return nullptr;
}

void CRadioButtonGroup::setCheckedByID(int id)
{
    CRadioButton* button = buttonById(id);
    if (!button)
        return;
    button->setChecked(true);
    // Setting the id that is already current makes no callback. setChecked does not raise
    // buttonClicked, so a real change is reported once, from here.
    if (m_iCheckedId == id)
        return;
    m_iCheckedId = id;
    checkedChanged();
}

QString CRadioButtonGroup::checkedText() const
{
    const CRadioButton* button = buttonById(m_iCheckedId);
    return button ? button->text() : QString();
}

void CRadioButtonGroup::setChangeStateCallbackFunc(const boost::function<void(int, QString)>& callback)
{
    m_fnChangeState = callback;
}

void CRadioButtonGroup::clickedByUser(CRadioButton* button)
{
    // A click on the button already checked changes nothing and is not reported.
    if (!button || button->id() == m_iCheckedId)
        return;
    m_iCheckedId = button->id();
    checkedChanged();
}

void CRadioButtonGroup::checkedChanged()
{
    if (m_fnChangeState)
        m_fnChangeState(m_iCheckedId, checkedText());
}

void CRadioButtonGroup::resizeEvent(QResizeEvent* event)
{
    // Pins each button to its size hint along the direction of the list before the base class
    // handles the resize, so the hint is read afresh on every resize.
    const bool bRow = orientation() == Qt::Horizontal;
    for (CRadioButton* button : m_lstButtons) {
        const QSize own = button->sizeHint();
        if (bRow)
            button->setFixedWidth(own.width());
        else
            button->setFixedHeight(own.height());
    }
    CWidgetList::resizeEvent(event);
}

} // namespace QY
