#pragma once
// Shared pieces of the multi-select combo tests: Chinese typing and the
// face's text read back as pixels.

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QPainter>
#include <QWidget>

namespace wntest {

// Chinese text arrives through the input method, committed as a whole.
inline void typeChinese(QWidget* w, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

// Whether the combo's face shows text where the face puts it: left in x 8
// .. w - 18, vertically centred, in the widget's pen and font, on bg.
inline bool faceShowsText(QWidget* combo, const QString& text, const QColor& bg)
{
    const QImage face = combo->grab().toImage();
    const int h = combo->height();
    QImage expected(face.size(), face.format());
    expected.fill(bg);
    {
        QPainter painter(&expected);
        painter.setFont(combo->font());
        painter.setPen(combo->palette().color(combo->foregroundRole()));
        painter.drawText(QRect(QPoint(8, 0), QPoint(combo->width() - 18, h - 1)), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    const QRect textArea(8, 2, combo->width() - 30, h - 4);
    return face.copy(textArea) == expected.copy(textArea);
}

} // namespace wntest
