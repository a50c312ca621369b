/*
 * Adds radio buttons that share the group's space through equal stretch factors, entering each one
 * in the layout, the button list and the Qt button group.
 */
#include "foundation/StretchRadioButtonGroup.h"

#include <QButtonGroup>

namespace WN {

CStretchRadioButtonGroup::CStretchRadioButtonGroup(QWidget* parent, int iSpacing, int iMargin,
                                                   Qt::Orientation orientation)
    : QY::CRadioButtonGroup(parent, iSpacing, iMargin, orientation)
{
}

QY::CRadioButton* CStretchRadioButtonGroup::addStretchButton(QString text, int id, bool checked)
{
    auto* button = new QY::CStandardRadioButton(text, id, this);
    button->resize(button->minimumSizeHint());
    if (checked) {
        button->setChecked(true);
        // Recorded by hand: the button has not joined m_pButtonGroup yet, so the group cannot
        // report this check.
        m_iCheckedId = id;
    }
    addStretchWidget(button, 1, QY::AnchorFill, false);
    m_lstButtons.append(button);
    // Without an id of its own: the group goes by the button's id.
    m_pButtonGroup->addButton(button);
    return button;
}

void CStretchRadioButtonGroup::resizeEvent(QResizeEvent* event)
{
    // Calls CWidgetList directly, passing over the immediate base class's resize handling.
    QY::CWidgetList::resizeEvent(event);
}

} // namespace WN
