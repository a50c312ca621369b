#pragma once
// A row (or column) of radio buttons of which one at most is checked.
//
// The group keeps the buttons in its list (m_lstButtons), in an exclusive
// QButtonGroup (m_pButtonGroup) and records the id of the checked button
// (m_iCheckedId, -1 until one is checked); a button's id is its own
// (CRadioButton::id()), not the QButtonGroup's. The change callback runs with
// (id, text) whenever the checked button changes, by a user's click or by
// setCheckedByID; checking the button that is already checked changes
// nothing. The group raises no event.
//
// Its own resize keeps every button at its own length along the group, so
// buttons never widen with the group; free room goes to stretch spaces.

#include "basewidget/RadioButton.h"
#include "basewidget/WidgetList.h"
#include "utils/WnPlatformExport.h"

#include <boost/function.hpp>

#include <QList>

class QButtonGroup;

namespace QY {

class WNPLATFORM_EXPORT CRadioButtonGroup : public CWidgetList
{
public:
    // iSpacing between the buttons, iMargin around them.
    explicit CRadioButtonGroup(QWidget* parent = nullptr, int iSpacing = 0, int iMargin = 0,
                               Qt::Orientation orientation = Qt::Horizontal);

    // A standard radio button at its own size, after what the list holds.
    CRadioButton* addButton(const QString& text, int id, bool bChecked = false);
    // Checks the button with that id (and unchecks the others); an unknown id changes nothing.
    void setCheckedByID(int id);
    int checkedId() const { return m_iCheckedId; }
    // The checked button's text, empty when none is checked.
    QString checkedText() const;
    CRadioButton* buttonById(int id) const;
    const QList<CRadioButton*>& buttons() const { return m_lstButtons; }

    void setChangeStateCallbackFunc(const boost::function<void(int, QString)>& callback);

protected:
    void resizeEvent(QResizeEvent* event) override;

    QList<CRadioButton*> m_lstButtons;
    QButtonGroup* m_pButtonGroup;
    int m_iCheckedId = -1;

private:
    void clickedByUser(CRadioButton* button);
    void checkedChanged();

    boost::function<void(int, QString)> m_fnChangeState;
};

} // namespace QY
