#pragma once
// Pixel checks on rendered widgets (widget->grab().toImage()).

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>

class QWidget;

namespace wntest {

// Counts the paint events a shown widget receives, to tell whether a change
// asked for a repaint (grab() paints whatever was asked).
class CPaintCounter : public QObject
{
public:
    explicit CPaintCounter(QWidget* w);
    // Lets the repaints asked for so far happen; then the count since the
    // last settle().
    int settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_iPaints = 0;
};

// Pixels of image within area (all of it when null) whose red, green and blue
// each differ from colour by at most tolerance.
int countPixelsNear(const QImage& image, const QColor& colour, int tolerance = 0, QRect area = QRect());

} // namespace wntest
