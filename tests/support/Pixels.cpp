/*
 * Gives tests two measures of drawing: how many paint events reached a widget, and how many pixels
 * of an image are close to a colour.
 */
#include "Pixels.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>

namespace wntest {

// The widget owns the counter. The first settle() discards paints already pending, so counting
// starts from zero.
CPaintCounter::CPaintCounter(QWidget* w)
    : QObject(w)
{
    w->installEventFilter(this);
    settle();
}

int CPaintCounter::settle()
{
    QApplication::processEvents();
    const int n = m_iPaints;
    m_iPaints = 0;
    return n;
}

bool CPaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++m_iPaints;
    // The base filter returns false, so the widget still paints.
    return QObject::eventFilter(watched, event);
}

int countPixelsNear(const QImage& image, const QColor& colour, int tolerance, QRect area)
{
    // An area wholly outside the image becomes empty and yields 0.
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // With tolerance 5, a red of 205 matches 200 but 206 does not; alpha is ignored.
            n += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                         std::abs(c.blue() - colour.blue()) <= tolerance
                     ? 1
                     : 0;
        }
    }
    return n;
}

} // namespace wntest
