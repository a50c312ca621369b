#pragma once
// A row of percentage buttons with one choice. A click checks that button,
// gives the group the keyboard focus and delivers EventPercentageChosen
// (a = the group's id, b = the button's id). With the focus, Return, Enter,
// Down and Tab deliver EventFocusNavigate with b = 1 (to the next control),
// Up and Shift+Tab with b = 0; text = the key code in decimal, data = the
// group. Other keys, Left and Right among them, go to the parent unhandled.
//
// Layout: the buttons stand side by side from x 0 in the order added. A
// button added with a width keeps it; the others share what the fixed ones
// leave equally (a remainder stays empty at the right, and a group narrower
// than its fixed widths gives them 0). When every button has a width of its
// own, none is resized. The fixed widths stay registered by button id even
// through clear(), so a button of the same id added later counts as fixed.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

#include <QMap>
#include <QVector>

namespace WN {

class CPercentageWidget;

class WNCONTROLS_EXPORT CPercentageWidgetGroup : public QY::CBaseWidget
{
    Q_OBJECT
public:
    CPercentageWidgetGroup(int id, QWidget* parent);
    ~CPercentageWidgetGroup() override;

    // A button 24 pixels high; width -1 leaves its width to the layout.
    void addBtn(int id, const QString& text, int width = -1);
    // Checks exactly the buttons of that id (none for an unknown id).
    void setButtonCheckedByID(int id);
    // The first checked button's id, or -1.
    int getCheckedButtonID() const;
    void setPercentageLineColorKey(const QString& key);
    // Disconnects every connection of the group's signals and deletes the
    // buttons (later, outside any of their handlers). The fixed widths stay.
    void clear();

    void scaleChanged() override;

protected slots:
    void slotBtnClick(int id);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void resizeLayout();

private:
    int m_iId;
    QVector<CPercentageWidget*> m_lstButtons;
    QMap<int, int> m_mapFixedWidths;
};

} // namespace WN
