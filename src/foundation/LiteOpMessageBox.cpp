/*
 * Shows a message box in a given button style and returns the button chosen. information() and
 * critical() differ only in the icon they pass to showOnTop(), which creates the box, runs it and
 * has it freed. No caller ever holds the box itself.
 */
#include "foundation/LiteOpMessageBox.h"

namespace WN {

CLiteOpMessageBox::CLiteOpMessageBox(QY::CButtonStyle* style, QMessageBox::Icon icon, const QString& title,
                                     const QString& text, QFlags<QMessageBox::StandardButton> buttons, QWidget* parent)
    : QY::CMessageBox(style, icon, title, text, buttons, parent, QMessageBox::NoButton)
{
}

// The box must come from new, because execAndFree() ends its life, and its pointer must not be
// used after that call. Mind the argument order: the parent comes before the title here but last
// in the constructor.
QMessageBox::StandardButton CLiteOpMessageBox::showOnTop(QY::CButtonStyle* style, QMessageBox::Icon icon,
                                                         QWidget* parent, const QString& title, const QString& text,
                                                         QFlags<QMessageBox::StandardButton> buttons)
{
    // Freed after its exec whether or not it has a parent: a box per call
    // would otherwise pile up for the process's life.
    return execAndFree(new CLiteOpMessageBox(style, icon, title, text, buttons, parent), true);
}

QMessageBox::StandardButton CLiteOpMessageBox::information(QY::CButtonStyle* style, QWidget* parent,
                                                           const QString& title, const QString& text,
                                                           QFlags<QMessageBox::StandardButton> buttons)
{
    // The result arrives only after the box's exec, so code after this call waits for the user's
    // answer.
    return showOnTop(style, QMessageBox::Information, parent, title, text, buttons);
}

QMessageBox::StandardButton CLiteOpMessageBox::critical(QY::CButtonStyle* style, QWidget* parent,
                                                        const QString& title, const QString& text,
                                                        QFlags<QMessageBox::StandardButton> buttons)
{
    return showOnTop(style, QMessageBox::Critical, parent, title, text, buttons);
}

} // namespace WN
