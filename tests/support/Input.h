#pragma once
// Real input for widget tests: mouse and key events sent through Qt's event
// system (QTest), plus the moves, hovers and wheel turns QTest lacks in Qt 5.

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QtTest/QTest>

class QScrollBar;

namespace wntest {

// Shows the top-level window of w (offscreen) and waits until it is exposed.
void showAndWait(QWidget* w);

void click(QWidget* w, QPoint pos = QPoint(), Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void press(QWidget* w, QPoint pos = QPoint(), Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* w, QPoint pos = QPoint(), Qt::MouseButton button = Qt::LeftButton);
void doubleClick(QWidget* w, QPoint pos = QPoint(), Qt::MouseButton button = Qt::LeftButton);
// A mouse move with the given buttons held (none for a hover move).
void move(QWidget* w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton);
// Drags from one point to another in the given number of moves.
void drag(QWidget* w, QPoint from, QPoint to, int steps = 4);
void enter(QWidget* w, QPoint pos = QPoint());
void leave(QWidget* w);
void wheel(QWidget* w, QPoint pos, int angleDeltaY);
// A turn of both wheels (x: a tilt or a horizontal wheel).
void wheel(QWidget* w, QPoint pos, QPoint angleDelta);
// Where a scroll bar's handle is, as its style lays it out: where a user
// grabs it.
QRect scrollBarHandle(const QScrollBar* bar);

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key pressed and released on the keyboard: both go through w's window to
// whichever widget has the focus at that moment, so the press may delete
// the widget that takes it.
void keyToWindow(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A click at pos of w made through w's window, as the pointer makes it: the
// press may delete w, the release goes to whatever is then under the pointer.
void clickThroughWindow(QWidget* w, QPoint pos = QPoint());
// Shows w's window, makes it the active one and gives w the focus.
void focusIn(QWidget* w);
void type(QWidget* w, const QString& text);

} // namespace wntest
