#pragma once
// The face of the multi-select combos: the frame ("clr_combox_border" over
// "clr_combox_bg"; rounded with radii 5 × 8, or square), the text
// "已选中 <count> 个<noun>" left in the rectangle from x 8 to w − 18, in
// the painter's pen as the widget sets it up (its palette's text colour),
// and state 1 of the arrow from x = w − 20, centred down.

#include <QString>
#include <Qt>

class QWidget;

namespace QY {
class CNStateImage;
}

namespace WN {

// Sets the pointer's shape over the combo unless it has it already.
void setComboCursor(QWidget& widget, Qt::CursorShape shape);

void paintSelectComboFace(QWidget& widget, bool bRound, int count, const QString& noun, const QY::CNStateImage& arrow);

} // namespace WN
