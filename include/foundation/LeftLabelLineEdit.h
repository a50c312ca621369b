#pragma once
// A line edit whose label and spin arrows sit at its left, before the text.
//
// From the left edge: the icon (14 pixels), then the label (several labels:
// the unit button; one label: its pixmap, if shown, and its text with 2
// pixels of room on each side), then the up and down spin arrows side by
// side, then the text, which keeps 1 pixel at the right. The label is drawn
// in the room the layout keeps for it, and the empty-field hint where the
// text starts, so label, arrows and hint never overlap the text.

#include "foundation/WnExport.h"

#include "basewidget/LineEdit.h"

namespace WN {

class WNCONTROLS_EXPORT CLeftLabelLineEdit : public QY::CLineEdit
{
public:
    explicit CLeftLabelLineEdit(int id, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resetLayout(QSize size) override;

private:
    // Where the label's room starts: after the icon when it shows.
    int labelRoomStart() const;
};

} // namespace WN
