#pragma once
// A row or column of push buttons of which one at a time is checked, as the
// mode switches of a tool bar. The buttons are the caller's (any
// QY::CPushButton, made with the group as parent); the group makes them
// checkable and keeps them exclusive.
//
// A click on a button checks it and then lets its BaseEventButtonClicked (5)
// with a = the button's id climb on to the group's own receiver; checking by
// code (setCheckedByID) delivers nothing. A hidden button keeps its check.
// The group paints a background colour under its buttons when given one.

#include "basewidget/WidgetList.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QPointer>

namespace QY {

class CPushButton;

class WNPLATFORM_EXPORT CPushButtonGroup : public CWidgetList
{
    Q_OBJECT
public:
    explicit CPushButtonGroup(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CPushButtonGroup() override;

    // Appends the button (reparented here); an id already held is refused.
    bool addButton(CPushButton* button);
    CPushButton* buttonByID(int id) const;
    // The ids, in the order added.
    QList<int> ids() const;
    int count() const { return m_lstButtons.size(); }

    // Checks the button of id and unchecks the others; false, and nothing
    // changed, for an id the group lacks.
    bool setCheckedByID(int id);
    // The checked button's id; -1 for none.
    int checkedID() const;
    // Shows or hides the button of id; false for an id the group lacks.
    bool setVisibleByID(int id, bool bVisible);
    bool isVisibleByID(int id) const;

    // Empty: no background of its own.
    void setBackgroundColorKey(const QString& key);
    const QString& backgroundColorKey() const { return m_strBgColorKey; }

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPointer<CPushButton>> m_lstButtons;
    QString m_strBgColorKey;
};

} // namespace QY
