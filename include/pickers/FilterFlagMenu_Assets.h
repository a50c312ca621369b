#pragma once
// The checkable menu of the account filter button (see AccountsFilterButton.h).
// Its items are checkable QActions whose data is an account-kind bit (int);
// the item with data 0x40000000 stands for all accounts.
//
// A release of the mouse on a checkable item flips it and keeps the menu open:
// - flipping the "all" item gives every item its new state;
// - unticking another item unticks "all";
// - ticking the last unticked item ticks "all".
// Return, Enter and Space flip the active item in the same way. A release
// elsewhere or on a plain item, and any other key, are a plain menu's.
//
// When the menu hides it emits sig_setFlag with the OR of the data of all
// ticked items (0 when none is ticked).

#include "foundation/WnExport.h"

#include "basewidget/Menu.h"

namespace WN {

class WNCONTROLS_EXPORT FilterFlagMenu_Assets : public QY::CMenu
{
    Q_OBJECT
public:
    explicit FilterFlagMenu_Assets(QWidget* parent = nullptr);

signals:
    void sig_setFlag(int flag);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Flips a checkable, enabled item and follows it; false for any other.
    bool flip(QAction* item);
    // Brings the other items in line after item was flipped.
    void followFlip(QAction* item);
};

} // namespace WN
