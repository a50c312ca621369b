#include "foundation/LeftLabelLineEdit.h"

#include <QAbstractButton>
#include <QPainter>

#include <algorithm>

namespace WN {
namespace {
const int kSpinWidth = 20;
const int kUnitCharWidth = 12;
} // namespace

CLeftLabelLineEdit::CLeftLabelLineEdit(int id, QWidget* parent)
    : QY::CLineEdit(id, parent)
{
}

int CLeftLabelLineEdit::labelRoomStart() const
{
    return isIconVisible() && iconWidget() ? 1 + kIconWidth : 1;
}

void CLeftLabelLineEdit::resetLayout(QSize size)
{
    resetSpinVisibility();
    const int h = size.height();
    if (isIconVisible() && iconWidget())
        iconWidget()->setGeometry(1, 1, kIconWidth, std::max(0, h - 2));
    int left = labelRoomStart();
    if (isLabelVisible() && !labels().isEmpty()) {
        if (QAbstractButton* button = unitButton()) {
            const int w = static_cast<int>(button->text().size()) * kUnitCharWidth + 2;
            button->setGeometry(left, 3, w, std::max(0, h - 6));
            left += w;
        } else {
            if (isLabelPixmapShown())
                left += labelPixmapSize().width() + 1;
            left += labelTextWidth() + 4;
        }
    }
    if (curSpin().first) {
        const int s = std::min(h, kSpinWidth);
        const int y = (h - s) / 2;
        upSpinButton()->setGeometry(left, y, s, std::max(0, s - 2));
        downSpinButton()->setGeometry(left + s + 1, y, s, std::max(0, s - 2));
        left += 2 * s + 1;
    }
    resetTextLeftMargin(left);
    resetTextRightMargin(1);
}

void CLeftLabelLineEdit::paintEvent(QPaintEvent* event)
{
    // Background (when a painter is set) and the Qt line edit's text and
    // cursor; the base's right-hand label is left out, this edit draws its
    // label at the left.
    paintBackgroundAndText(event);
    QPainter painter(this);
    drawEmptyHint(painter);
    if (isLabelVisible() && labels().size() == 1) {
        // The text after the pixmap (and its 1-pixel gap) and 2 pixels of room.
        int x = labelRoomStart() + 2;
        if (isLabelPixmapShown())
            x += labelPixmapSize().width() + 1;
        drawSingleLabel(painter, x);
    } else {
        setLastPixmapRect(QRect());
    }
}

} // namespace WN
