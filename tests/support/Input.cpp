/*
 * Drives widgets with synthetic input along two routes. Most helpers hand the event straight to
 * the given widget, with no hit test or focus lookup, while keyToWindow and clickThroughWindow
 * send it to the top-level window, which picks the receiver. The window route needs a native
 * window, so the widget must have been shown first, for instance with showAndWait or focusIn.
 */
#include "Input.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWindow>

namespace wntest {
namespace {
// QPoint(0, 0) counts as null, so the top-left pixel maps to the centre too: in a 100 by 40 widget
// it becomes (49, 19).
QPoint orCenter(QWidget* w, QPoint pos)
{
    return pos.isNull() ? w->rect().center() : pos;
}
} // namespace

void showAndWait(QWidget* w)
{
    QWidget* top = w->window();
    top->show();
    // A timeout only warns; the test carries on with its own checks.
    if (!QTest::qWaitForWindowExposed(top))
        qWarning("window not exposed");
}

void click(QWidget* w, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(w, button, modifiers, orCenter(w, pos));
}

void press(QWidget* w, QPoint pos, Qt::MouseButton button)
{
    QTest::mousePress(w, button, Qt::NoModifier, orCenter(w, pos));
}

void release(QWidget* w, QPoint pos, Qt::MouseButton button)
{
    QTest::mouseRelease(w, button, Qt::NoModifier, orCenter(w, pos));
}

void doubleClick(QWidget* w, QPoint pos, Qt::MouseButton button)
{
    QTest::mouseDClick(w, button, Qt::NoModifier, orCenter(w, pos));
}

// Qt drops a move with no button held unless w has mouse tracking on.
void move(QWidget* w, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = Qt::NoButton;
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void drag(QWidget* w, QPoint from, QPoint to, int steps)
{
    press(w, from);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last move land exactly on the end point: (10, 0)
        // to (50, 0) in 4 steps gives x = 20, 30, 40, 50.
        const QPoint p = from + (to - from) * i / steps;
        move(w, p, Qt::LeftButton);
    }
    release(w, to);
}

void enter(QWidget* w, QPoint pos)
{
    const QPoint p = orCenter(w, pos);
    QEnterEvent e(p, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
}

void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

void wheel(QWidget* w, QPoint pos, int angleDeltaY)
{
    wheel(w, pos, QPoint(0, angleDeltaY));
}

void wheel(QWidget* w, QPoint pos, QPoint angleDelta)
{
    // The pixel delta stays empty, so the turn is told by the angle alone, in eighths of a degree:
    // 120 is one notch of a common wheel.
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

QRect scrollBarHandle(const QScrollBar* bar)
{
    QStyleOptionSlider option;
    // QScrollBar's initStyleOption is protected, so the option is filled by hand from the public
    // getters.
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(w, k, modifiers);
}

void keyToWindow(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QWindow* window = w->window()->windowHandle();
    Q_ASSERT(window);
    QTest::keyClick(window, k, modifiers);
}

void clickThroughWindow(QWidget* w, QPoint pos)
{
    QWidget* top = w->window();
    QWindow* window = top->windowHandle();
    Q_ASSERT(window);
    // Worked out before the press, since w may be gone by the release.
    const QPoint at = w->mapTo(top, orCenter(w, pos));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
}

void focusIn(QWidget* w)
{
    QWidget* top = w->window();
    showAndWait(top);
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top))
        qWarning("window not active");
    // Comes last because a widget gets its focus-in event only once its window is active.
    w->setFocus(Qt::OtherFocusReason);
}

void type(QWidget* w, const QString& text)
{
    QTest::keyClicks(w, text);
}

} // namespace wntest
