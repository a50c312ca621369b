#pragma once
// A column of widgets in a frameless scroll area: widgets are stacked from
// the top at their own heights (a fixed height, or the size hint), and the
// column scrolls when they are taller than the list. The area paints no
// background of its own: the list shows what its parent paints.
//
// Flags (EVScrollFlag): VScrollBarAsNeeded shows the terminal's scroll bar
// (CStandScrollBar) while the widgets do not fit; without it there is none
// and the wheel still scrolls.

#include "basewidget/BaseWidget.h"
#include "utils/WnPlatformExport.h"

class QScrollArea;

namespace QY {

class CWidgetList;

enum EVScrollFlag {
    VScrollBarAsNeeded = 0x1,
};

class WNPLATFORM_EXPORT CVScrollWidgetList : public CBaseWidget
{
    Q_OBJECT
public:
    CVScrollWidgetList(int flags, QWidget* parent = nullptr);

    int flags() const { return m_iFlags; }
    // Appends w (reparented into the column) below the others.
    void addWidget(QWidget* w);
    QScrollArea* scrollArea() const { return m_pArea; }
    // The column's widget inside the area.
    CWidgetList* content() const { return m_pContent; }

private:
    int m_iFlags;
    QScrollArea* m_pArea;
    CWidgetList* m_pContent;
};

} // namespace QY
