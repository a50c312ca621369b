#pragma once
// A combo box with a short label painted inside it, ending 22 pixels before
// its right edge (just before the drop-down arrow), e.g. a unit after the
// chosen value. An empty label paints a plain combo box.

#include "foundation/WnExport.h"

#include "basewidget/CustomFocusComboBox.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace WN {

class WNCONTROLS_EXPORT CLabelComboBox : public QY::CCustomFocusComboBox
{
public:
    CLabelComboBox(int id, QWidget* parent = nullptr);

    // Shown at the next paint.
    void setLabel(const QString& label);
    const QString& label() const { return m_strLabel; }

    void themeChanged() override;
    void scaleChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fetchLabelLook();

    QString m_strLabel;
    QFont m_fntLabel;
    QColor m_clrLabel;
};

} // namespace WN
