/*
 * Places the icon, the unit and the spin buttons by hand after the base layout has run, then sets
 * the text margins to the space they take. The right-hand parts are stacked inwards from the edge,
 * so the unit must be placed before the spin buttons.
 */
#include "foundation/ShortLineEdit.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>

namespace WN {
namespace {
const int kSpinWidth = 18;
const int kUnitCharWidth = 12;
} // namespace

CShortLineEdit::CShortLineEdit(int id, QWidget* parent)
    : QY::CLineEdit(id, parent)
{
}

void CShortLineEdit::resetLayout(QSize size)
{
    QY::CLineEdit::resetLayout(size);
    resetSpinVisibility();
    const int h = size.height();
    int right = size.width() - 1;
    int leftMargin = 1;
    int rightMargin = 1;
    if (isIconVisible() && iconWidget()) {
        const int ih = iconHeight();
        const int y = static_cast<int>(std::floor((h - ih) / 2.0 + 0.5));
        iconWidget()->setGeometry(1, y, kIconWidth, std::max(0, std::min(ih, h - 2)));
        leftMargin = 1 + kIconWidth;
    }
    if (isLabelVisible() && !labels().isEmpty()) {
        if (QAbstractButton* button = unitButton()) {
            // The width is estimated from the character count: two characters give 2 * 12 + 2 = 26
            // pixels.
            const int w = static_cast<int>(button->text().size()) * kUnitCharWidth + 2;
            button->setGeometry(right - w, 3, w, std::max(0, h - 6));
            right -= w;
            rightMargin = w + 1;
        } else {
            const int t = labelTextWidth();
            right -= t + 4;
            rightMargin = t + 5;
        }
    }
    if (curSpin().first) {
        // At height 20 the pair is 18 wide, with the upper half at y = 1 and the lower at y = 10,
        // each 9 high.
        const int s = std::min(h, kSpinWidth);
        upSpinButton()->setGeometry(right - s, (h - s) / 2, s, s / 2);
        downSpinButton()->setGeometry(right - s, h / 2, s, s / 2);
        rightMargin += s;
    }
    resetTextLeftMargin(leftMargin);
    resetTextRightMargin(rightMargin);
}

} // namespace WN
