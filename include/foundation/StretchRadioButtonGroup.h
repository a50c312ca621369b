#pragma once
// A radio-button group whose buttons share its whole length: each button
// added with addStretchButton is a stretch widget of the list, and the
// group's own resize handling (which keeps buttons at their own length) is
// left out.

#include "foundation/WnExport.h"

#include "compositewidget/RadioButtonGroup.h"

namespace WN {

class WNCONTROLS_EXPORT CStretchRadioButtonGroup : public QY::CRadioButtonGroup
{
public:
    // The two ints and the orientation are the radio group's own.
    explicit CStretchRadioButtonGroup(QWidget* parent = nullptr, int iSpacing = 0, int iMargin = 0,
                                      Qt::Orientation orientation = Qt::Horizontal);

    // Checking it records id as the checked one (no change callback: the
    // group is being built).
    QY::CRadioButton* addStretchButton(QString text, int id, bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace WN
