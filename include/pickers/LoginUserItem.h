#pragma once
// One row of the login user picker's drop-down (CUserLoginComboBox): a
// remembered user's name and a close-style remove button.
//
// A press with the left button and the next release (of any button,
// wherever) emit sigCheckedUser(name): the user picked the row. The remove
// button emits sigRemoveUser(name) instead, and no pick happens. The name is
// shown as plain text, never as markup, in the font "fnt_default_normal". The row raises no event; the
// button's click (5) stops here.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

class QLabel;

namespace QY {
class CPushButton;
}

namespace WN {

class WNCONTROLS_EXPORT CLoginUserItem : public QY::CBaseWidget
{
    Q_OBJECT
public:
    explicit CLoginUserItem(QWidget* parent = nullptr);

    void setUserName(QString name);
    QString getUserName() const;
    // Emits sigRemoveUser(getUserName()).
    void removeUser();

    QY::CPushButton* removeButton() const { return m_pRemoveButton; }

    // Takes every click of the remove button (5); removeUser() for its id 0.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    // The name's font ("fnt_default_normal") is fetched again.
    void themeChanged() override;
    void scaleChanged() override;

signals:
    void sigCheckedUser(QString name);
    void sigRemoveUser(QString name);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyFont();

    bool m_bPressed = false;
    QLabel* m_pNameLabel;
    QY::CPushButton* m_pRemoveButton;
};

} // namespace WN
